// A recording's input up to one update, written again into a new recording: where a player
// takes a replayed game over, the new recording holds the old one's input before that
// update, written as the game that played it wrote it, so that it replays exactly and the
// player's input can follow it in the same writer.
#ifndef GAMEHOST_REPLAYPREFIX_H
#define GAMEHOST_REPLAYPREFIX_H

#include "replayReader.h"
#include "replayWriter.h"

class replayPrefix {
public:
    // Writes into `writer` (open, nothing written after its header) the input `recording`
    // holds before update `at`: each update's mouse, the pauses and resumes, and each update
    // run, in the order a hosted game hands them to its writer. `recording` is left as a
    // replay that reached `at` leaves it: every event due before update `at` handed out.
    static void copy(replayReader& recording, long long at, replayWriter& writer);
};

#endif
