// The charts of a lab run, drawn by gnuplot from the data written beside them: survival.png
// (the share of games alive at each wave, the games cut off at the update limit marked),
// scores.png (the distribution of final scores) and waves.png (wave by wave, the missiles
// launched and stopped, the cities lost, the money earned and spent, a game).
#ifndef KORVATH_LAB_LABCHARTS_H
#define KORVATH_LAB_LABCHARTS_H

#include <string>
#include <vector>

#include "gameResult.h"
#include "labSummary.h"

class labCharts {
public:
    explicit labCharts(const std::vector<gameResult>& results) : results(results) {}

    // Writes survival.csv and scores.csv into `folder`; false with `error`.
    bool write(const std::string& folder);
    // Draws survival.png, scores.png and waves.png there (waves.png from the waves.csv there)
    // with the scripts in `scripts`; false with `error`.
    bool draw(const std::string& folder, const std::string& scripts);
    // Removes the charts from `folder`, so that none drawn from older data stays beside new
    // tables; false with `error`.
    bool removePictures(const std::string& folder);

    // Whether gnuplot is installed here (an executable `gnuplot` on PATH). Where it is not, as
    // on the compute node of a cluster, a study's folder is written without its charts, and
    // `korvath-lab charts` draws them later where it is.
    static bool gnuplotHere();

    std::string error;

private:
    bool plot(const std::string& script, const std::string& data, const std::string& image, const std::string& title);

    const std::vector<gameResult>& results;
};

#endif
