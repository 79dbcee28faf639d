// Whether a replay can end where its recording did, and whether it did: a recording made
// with other maths is said before it plays, and a replay that stops at another update, or
// with another score, has gone astray, and the run says so and fails.
#ifndef GAMEHOST_REPLAYOUTCOME_H
#define GAMEHOST_REPLAYOUTCOME_H

#include <string>

#include "replayReader.h"

class replayOutcome {
public:
    // Empty when the replay of `file` ended at `updates` with `score` as the recording did;
    // else the one line that says how they differ.
    static std::string astray(const replayReader& replay, const std::string& file, long long updates, int score);

    // Empty when `file` was recorded with the maths of this machine (or does not say, as a
    // version 1 recording); else the one line that says it was not, naming both
    // fingerprints, to be said before it plays: it would not replay exactly here.
    static std::string otherMaths(const replayReader& replay, const std::string& file);
};

#endif
