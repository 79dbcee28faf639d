// A recording watched from the high-score table: its game made and started as it was
// recorded, played in the window with the replay viewer's keys, and, once Esc is pressed,
// ended so that the table shows again. Whatever stops it from playing is one line.
#ifndef GAMEHOST_TABLEREPLAY_H
#define GAMEHOST_TABLEREPLAY_H

#include <string>

#include "IGame.h"
#include "hostClock.h"
#include "hostMouse.h"
#include "pluginLibrary.h"

class tableReplay {
public:
    struct setup {
        pluginLibrary* library = nullptr;   // makes the watched game; one game at a time
        hostClock* clock = nullptr;
        hostMouse* mouse = nullptr;
        std::string pluginPath;             // the game's SetFolder
        std::string gameName, gameVersion;  // the recording must be of this game
        // The plug-in's option table, holding the player's choices: the watched game starts
        // with the recording's and the player's are put back afterwards.
        gameOption* options = nullptr;
        std::string statusFile;             // rewritten every frame, for scripts
    };

    explicit tableReplay(const setup& how) : how(how) {}

    // Plays `file` in the window at `scale` until Esc, the close button or a signal. False
    // with a one-line `problem` when it cannot be played (missing, damaged, of another game
    // or version, or the game does not start). True when it played; `problem` then says
    // what the player should know of it, if anything (cut short, or it went astray).
    bool play(const std::string& file, int scale);
    // The window was closed while the recording played: the launcher ends.
    bool closed() const { return windowClosed; }

    std::string problem;

private:
    setup how;
    bool windowClosed = false;
};

#endif
