// The panel over the last frame of a finished game: the final score, the high-score table
// with this game's place marked (or why it could not be saved), and "Play again" or "Title".
#ifndef GAMEHOST_GAMEOVERPANEL_H
#define GAMEHOST_GAMEOVERPANEL_H

#include <allegro.h>

#include <string>
#include <vector>

#include "inputDevice.h"
#include "scoreEntry.h"
#include "uiEvent.h"
#include "uiStyle.h"

class gameOverPanel {
public:
    // `entries` must outlive the panel; `place` is where this score entered (-1: it did not).
    gameOverPanel(int score, const std::vector<scoreEntry>& entries, int place = -1)
        : score(score), entries(entries), place(place) {}

    void setPlace(int newPlace) { place = newPlace; }

    // The score entered the table on the screen but not the one on the disk: the panel says
    // so instead of celebrating, with `why` (which names the file) under the table.
    void setSaveProblem(const std::string& why) { saveProblem = why; }

    // The lines `why` takes under the table, at most `problemLines` of them.
    static std::vector<std::string> problemText(const std::string& why);
    static constexpr int problemLines = 5;

    // While a name is asked for (the name entry box takes the buttons' place), the buttons
    // are neither drawn nor answer.
    void setAsking(bool on) { asking = on; }

    // The button under the mouse shows framed red, and so does the choice while the keys
    // or a pad drive the screen.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    // Left, Right, Up and Down move the choice between Play again (chosen at first) and
    // Title; Enter takes it. Esc or a click on Title: title; a click on Play again:
    // playAgain. Nothing while asking.
    uiAction handle(const uiEvent& event);
    bool titleChosen() const { return toTitle; }

    uiRect panel() const { return uiRect(120, 40, 400, 400); }
    uiRect table() const { return uiRect(136, 140, 368, 154); }
    uiRect againButton() const { return uiRect(156, 396, 136, 28); }
    uiRect titleButton() const { return uiRect(348, 396, 136, 28); }
    // Where the reason a save failed goes: between the table and the keys' line.
    uiRect problemArea() const { return uiRect(136, 298, 368, 10 * problemLines); }

private:
    int score;
    const std::vector<scoreEntry>& entries;
    int place;
    bool asking = false;
    bool toTitle = false;
    std::string saveProblem;
};

#endif
