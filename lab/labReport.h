// Writes a lab study's results folder, the same bytes however its games were played: on one
// machine at once, or in shards merged afterwards. A shard's folder holds what a merge needs
// (study.txt, games.csv, waves.csv, best.rec and worst.rec); the whole study's folder holds
// those and summary.txt, the charts and their data.
#ifndef KORVATH_LAB_LABREPORT_H
#define KORVATH_LAB_LABREPORT_H

#include <string>
#include <vector>

#include "extremeGames.h"
#include "gameResult.h"
#include "labStudy.h"
#include "waveTable.h"

class labReport {
public:
    // `results` in game order; the study's best and worst are taken from `extremes`.
    labReport(const labStudy& study, const std::vector<gameResult>& results, const waveTable& waves,
              const extremeGames& extremes);

    // False with `error`.
    bool writeShard(const std::string& folder);
    // Draws the charts with the scripts in `scripts`; where gnuplot is not installed, writes
    // all the rest, leaves `chartsDrawn` false and takes away charts of an earlier run.
    bool writeWhole(const std::string& folder, const std::string& scripts);

    // Whether writeWhole drew the charts.
    bool chartsDrawn = false;

    // The text of summary.txt.
    std::string summary() const;

    std::string error;

private:
    labStudy study;
    const std::vector<gameResult>& results;
    const waveTable& waves;
    const extremeGames& extremes;
};

#endif
