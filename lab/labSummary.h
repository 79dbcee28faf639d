// What a lab run comes to: the figures of summary.txt, the data behind the charts, and the
// charts themselves, drawn by gnuplot from that data.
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

    explicit labSummary(const std::vector<gameResult>& results) : results(results) {}

    static figures of(std::vector<double> values);
    // The text of summary.txt.
    std::string text(unsigned firstSeed, long long limitUpdates) const;
    // Share of games still playing at each wave, from wave 1 to one past the last reached.
    std::vector<double> survival() const;

    // Writes games.csv, summary.txt, survival.csv and scores.csv into `folder`; false with `error`.
    bool write(const std::string& folder, unsigned firstSeed, long long limitUpdates);
    // Draws survival.png and scores.png with the scripts in `scripts`; false with `error`.
    bool chart(const std::string& folder, const std::string& scripts);

    // Games of the run that could not be played (their numbers), named in summary.txt.
    std::vector<int> missingGames;

    std::string error;

private:
    bool save(const std::string& path, const std::string& content);
    bool plot(const std::string& script, const std::string& data, const std::string& image,
              const std::string& title);

    const std::vector<gameResult>& results;
};

#endif
