// The end of a game as the player meets it: the final score over the last frame with the
// high-score table, and, for a score that makes the table, the name entry that keeps it.
#ifndef GAMEHOST_GAMEOVERFLOW_H
#define GAMEHOST_GAMEOVERFLOW_H

#include <allegro.h>

#include <ctime>
#include <memory>
#include <string>

#include "gameOverPanel.h"
#include "inputDevice.h"
#include "launcherSettings.h"
#include "nameEntry.h"
#include "scoreTable.h"
#include "screenNote.h"
#include "uiEvent.h"

class gameOverFlow {
public:
    // `settings` (null: none) offers the name last typed and keeps the one typed now; `note`
    // shows what could not be read or saved.
    gameOverFlow(launcherSettings* settings, screenNote& note) : settings(settings), note(note) {}

    // The game of `gameName` ended with `score` at `ended`: the table is read, and the name
    // asked for if the score makes it. The entry is dated when the game ended, which is also
    // how it finds the game's recording.
    void enter(const std::string& gameName, int score, std::time_t ended = std::time(nullptr));
    // Back to nothing shown.
    void leave();

    // A key or click on the game-over screen: the name entry takes it while it is asked for
    // (and answers none); else the panel's answer (play again, the title).
    uiAction handle(const uiEvent& event);
    void draw(BITMAP* target, int mouseX, int mouseY, inputDevice device = inputDevice::keyboard) const;
    // For the status file: "name PLACE TEXT" while a name is asked for (the place being
    // written, from 1), else what Enter takes: "again" or "title".
    std::string focus() const;
    // Whether a name is being typed (every letter is the name's then).
    bool typing() const { return naming != nullptr; }

private:
    void keep(const std::string& name);

    launcherSettings* settings;
    screenNote& note;
    int score = 0;
    std::time_t endedAt = 0;
    std::unique_ptr<scoreTable> scores;
    std::unique_ptr<gameOverPanel> panel;
    std::unique_ptr<nameEntry> naming;
};

#endif
