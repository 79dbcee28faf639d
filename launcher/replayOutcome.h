// Whether a replay ended where its recording did: a replay that stops at another update, or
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
};

#endif
