// The panel over the last frame of a finished game: the final score, the high-score table
// with this game's place marked (or why it could not be saved), and "Play again" or "Title";
// or, where a run keeps no table (a replay, a game started without the title), the score
// alone with the run's own keys.
#ifndef GAMEHOST_GAMEOVERPANEL_H
#define GAMEHOST_GAMEOVERPANEL_H

#include <allegro.h>

#include <string>
#include <utility>
#include <vector>

#include "inputDevice.h"
#include "scoreEntry.h"
#include "uiEvent.h"
#include "uiStyle.h"

class gameOverPanel {
public:
    // `entries` must outlive the panel; `place` is where this score entered (-1: it did not).
    gameOverPanel(int score, const std::vector<scoreEntry>& entries, int place = -1)
        : score(score), entries(&entries), place(place) {}
    // The score alone, in a smaller box, with `keys` (may be empty) as its last line.
    gameOverPanel(int score, std::string keys) : score(score), keys(std::move(keys)) {}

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
    // playAgain. Nothing while asking, nor from the score alone (it has no buttons; its
    // run reads its own keys).
    uiAction handle(const uiEvent& event);
    bool titleChosen() const { return toTitle; }

    uiRect panel() const {
        if (entries) return uiRect(120, 40, 400, 400);
        return keys.empty() ? uiRect(170, 196, 300, 88) : uiRect(170, 184, 300, 112);
    }
    uiRect table() const { return uiRect(136, 140, 368, 154); }
    uiRect againButton() const { return uiRect(156, 396, 136, 28); }
    uiRect titleButton() const { return uiRect(348, 396, 136, 28); }
    // Where the reason a save failed goes: between the table and the keys' line.
    uiRect problemArea() const { return uiRect(136, 298, 368, 10 * problemLines); }

private:
    int score;
    const std::vector<scoreEntry>* entries = nullptr;  // none: the score alone
    int place = -1;
    std::string keys;  // the score alone: its run's keys
    bool asking = false;
    bool toTitle = false;
    std::string saveProblem;
};

#endif
