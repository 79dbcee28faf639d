// The replay's end against the recording's.
#include "replayOutcome.h"

#include "mathsFingerprint.h"

std::string replayOutcome::astray(const replayReader& replay, const std::string& file, long long updates,
                                  int score) {
    // One cut short has no score to compare, but a game over before its last update is a
    // replay astray too: nothing is recorded after a game ends.
    if (updates == replay.endUpdates && (replay.cutShort || score == replay.endScore)) return std::string();
    return file + ": the replay ended at update " + std::to_string(updates) + " with score " +
           std::to_string(score) + ", the recording at update " + std::to_string(replay.endUpdates) +
           (replay.cutShort ? std::string(" (cut short)") : " with score " + std::to_string(replay.endScore));
}

std::string replayOutcome::otherMaths(const replayReader& replay, const std::string& file) {
    const std::string& here = mathsFingerprint::here();
    if (replay.header.maths.empty() || replay.header.maths == here) return std::string();
    return file + " was recorded with other maths (fingerprint " + replay.header.maths + ", here " + here +
           "): atan2, sincos or rand answer differently here, so the game would not replay as it was played";
}
