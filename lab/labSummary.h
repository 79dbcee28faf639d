// What a lab run comes to: the figures of summary.txt and the share of games alive wave by
// wave.
#ifndef KORVATH_LAB_LABSUMMARY_H
#define KORVATH_LAB_LABSUMMARY_H

#include <string>
#include <vector>

#include "gameResult.h"

class labSummary {
public:
    struct figures {
        double mean = 0, median = 0, stddev = 0, min = 0, q1 = 0, q3 = 0, max = 0;
    };
    // One wave: the share of games alive at its start, and how many were cut off in it.
    struct waveShare {
        double alive;
        int cutOff;
    };

    explicit labSummary(const std::vector<gameResult>& results) : results(results) {}

    static figures of(std::vector<double> values);
    // The text of summary.txt.
    std::string text(unsigned firstSeed, long long limitUpdates) const;
    // The share of games alive at the start of each wave, from wave 1 to one past the last
    // reached (or to the last, when games were cut off in it).
    std::vector<waveShare> survival() const;

    // Games of the run that could not be played (their numbers), named in summary.txt.
    std::vector<int> missingGames;

private:
    const std::vector<gameResult>& results;
};

#endif
