// A recording watched from the high-score table: its game made and started as it was
// recorded (as the attract demo makes its game), played in the window with the replay
// viewer's keys, and, once Esc is pressed, ended so that the table shows again. Whatever
// stops it from playing is one line.
#ifndef GAMEHOST_TABLEREPLAY_H
#define GAMEHOST_TABLEREPLAY_H

#include <string>

#include "attractDemo.h"

class tableReplay {
public:
    // `game` says how to make the plug-in's game (its `recording` is not used: play() names
    // the file); `statusFile` is rewritten every frame, for scripts; `reduceFlashing` is the
    // player's choice as the session holds it.
    tableReplay(const attractDemo::setup& game, const std::string& statusFile, bool reduceFlashing)
        : how(game), statusFile(statusFile), reduceFlashing(reduceFlashing) {}

    // Plays `file` in the window at `scale` until Esc, the close button or a signal. False
    // with a one-line `problem` when it cannot be played (missing, damaged, of another game
    // or version or maths, or the game does not start). True when it played; `problem` then
    // says what the player should know of it, if anything (cut short, or it went astray).
    bool play(const std::string& file, int scale);
    // The window was closed while the recording played: the launcher ends.
    bool closed() const { return windowClosed; }

    std::string problem;

private:
    attractDemo::setup how;
    std::string statusFile;
    bool reduceFlashing;
    bool windowClosed = false;
};

#endif
