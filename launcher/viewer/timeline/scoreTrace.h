// The score along a recording, as far as it is known: one sample a second of the recording,
// filled in as the replay is watched or run on through a seek, and ahead of it by the fast
// pass over the whole recording (scoreTracePass). A replay goes the same every time, so a
// score once known holds. Its jumps are the kills and the tallies, so the waves show on the
// timeline.
#ifndef GAMEHOST_SCORETRACE_H
#define GAMEHOST_SCORETRACE_H

#include <vector>

class scoreTrace {
public:
    static constexpr long long updatesASample = 60;

    // A recording of `last` updates, nothing known of it yet but its start (score 0).
    void reset(long long last);
    // The replay had `score` after `update` updates. What is known already stays as it is.
    void note(long long update, int score);
    // The pass over the recording: the game had `score` after `update` updates, and before
    // it, back to the furthest update known, the score known there.
    void extend(long long update, int score);
    // The score at `update`, or -1 when nothing has been there yet.
    int at(long long update) const;
    // The highest score known so far (0 with none).
    int highest() const { return top; }
    // The furthest update whose score is known, and how often the score changed up to it.
    long long reach() const { return furthest; }
    int jumps() const { return changes; }

private:
    std::vector<int> samples;
    int top = 0;
    long long furthest = 0;
    int scoreThere = 0;
    int changes = 0;
};

#endif
