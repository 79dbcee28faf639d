// A study's results folder, from its games, their wave figures and the best and worst games.
#include "labReport.h"

#include "atomicFile.h"
#include "labCharts.h"
#include "labSummary.h"

// Writes a study's results as files, the whole study being a shard's files plus summary and
// charts. The study is copied, so its best and worst can be set here (-1 with no games), but the
// other three are held by reference and must outlive the report.
labReport::labReport(const labStudy& study, const std::vector<gameResult>& results, const waveTable& waves,
                     const extremeGames& extremes)
    : study(study), results(results), waves(waves), extremes(extremes) {
    this->study.best = extremes.empty() ? -1 : extremes.best().game;
    this->study.worst = extremes.empty() ? -1 : extremes.worst().game;
}

std::string labReport::summary() const {
    labSummary figures(results);
    figures.missingGames = study.missing;
    return figures.text(study.seed, study.limitUpdates);
}

bool labReport::writeShard(const std::string& folder) {
    if (extremes.empty()) {
        error = "no game was played to the end, so there is nothing to write";
        return false;
    }
    // The chain stops at the first failed write. study.txt goes last, so its presence tells that
    // the files before it were written.
    return atomicFile::write(folder + "/games.csv", study.gamesCsv(results), error) &&
           atomicFile::write(folder + "/waves.csv", waves.csv(), error) &&
           atomicFile::write(folder + "/best.rec", extremes.bestRecording(), error) &&
           atomicFile::write(folder + "/worst.rec", extremes.worstRecording(), error) &&
           atomicFile::write(folder + "/study.txt", study.text(), error);
}

bool labReport::writeWhole(const std::string& folder, const std::string& scripts) {
    // The summary waits for study.txt: labOutput::fits refuses a folder that has a summary without
    // one.
    if (!writeShard(folder) || !atomicFile::write(folder + "/summary.txt", summary(), error)) return false;
    labCharts charts(results);
    chartsDrawn = labCharts::gnuplotHere();
    if (!charts.write(folder) || !(chartsDrawn ? charts.draw(folder, scripts) : charts.removePictures(folder))) {
        error = charts.error;
        return false;
    }
    return true;
}
