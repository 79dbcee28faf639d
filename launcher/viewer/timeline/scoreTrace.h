// The score along a recording, as far as the replay has run it: one sample a second of the
// recording, filled in as the game is played or run on through a seek (a replay goes the
// same every time, so a sample once taken holds). Its jumps are the tallies, so the waves
// show on the timeline.
#ifndef GAMEHOST_SCORETRACE_H
#define GAMEHOST_SCORETRACE_H

#include <vector>

class scoreTrace {
public:
    static constexpr long long updatesASample = 60;

    // A recording of `last` updates, nothing known of it yet.
    void reset(long long last);
    // The game had `score` after `update` updates.
    void note(long long update, int score);
    // The score at `update`, or -1 when the replay has not been there yet.
    int at(long long update) const;
    // The highest score known so far (0 with none).
    int highest() const { return top; }

private:
    std::vector<int> samples;
    int top = 0;
};

#endif
