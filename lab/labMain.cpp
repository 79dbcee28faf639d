// korvath-lab: plays whole Korvath games headless with a built-in bot on every core and
// writes what came of them: a row per game, a summary, charts and the best and worst game
// as recordings for gamehost --replay, each game played once; or one shard of such a study,
// and the merge of the shards' folders into what one run of the whole study writes.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "atomicFile.h"
#include "gameLocation.h"
#include "hostSignals.h"
#include "labCharts.h"
#include "labGame.h"
#include "labMerge.h"
#include "labOptions.h"
#include "labOutput.h"
#include "labReport.h"
#include "labRunner.h"
#include "labStudy.h"
#include "labVideos.h"
#include "mathsFingerprint.h"
#include "optionEditor.h"
#include "pathTools.h"
#include "programExit.h"
#include "shardBounds.h"
#include "programVersion.h"

namespace {

const programExit lab("korvath-lab");

// Makes the results folder (absolute in `out`, before the run folder becomes the working
// directory) and enters the run folder, where the game finds its datafile; the folder of the
// chart scripts in `scripts`. False with `problem`.
// Where gnuplot's chart scripts are: lab/ in a build's run folder, the game's data folder
// once installed.
std::string chartScripts() {
    std::string programFolder = gameLocation::executableFolder();
    if (programFolder.empty()) return "";
    std::string runFolder = gameLocation::dataRootFor(programFolder);
    return runFolder + (gameLocation::installed(programFolder) ? "/games/korvath/lab" : "/lab");
}

bool prepare(const std::string& given, std::string& out, std::string& scripts, std::string& problem) {
    out = gameLocation::absolute(given);
    std::string why;
    if (out.empty() || !pathTools::makeFolders(out, why)) {
        problem = "cannot make the results folder " + given + ": " + std::strerror(errno);
        return false;
    }
    // A build's run/ folder holds the game and lab/ with the chart scripts; an install keeps
    // both in the game's data folder.
    std::string programFolder = gameLocation::executableFolder();
    std::string runFolder = programFolder.empty() ? programFolder : gameLocation::dataRootFor(programFolder);
    if (runFolder.empty() || chdir(runFolder.c_str()) != 0) {
        problem = "cannot enter the run folder " + runFolder;
        return false;
    }
    if (access("games/korvath/korvath.dat", R_OK) != 0) {
        problem = "no games/korvath/korvath.dat in " + runFolder;
        return false;
    }
    scripts = chartScripts();
    return true;
}

// Draws the charts of a whole study written where gnuplot was not: from its games.csv (its
// rows checked as a merge checks a shard's) and the waves.csv beside it.
int drawCharts(const labOptions& options) {
    const std::string& folder = options.out;
    std::string text, why;
    labStudy study;
    std::vector<gameResult> results;
    auto readFile = [&](const std::string& name, std::size_t largest) {
        atomicFile::readResult got = atomicFile::read(folder + "/" + name, largest, text, why);
        if (got == atomicFile::readResult::missing) why = "is missing (is " + folder + " a korvath-lab study's folder?)";
        return got == atomicFile::readResult::read;
    };
    if (!readFile("study.txt", 1 << 20)) return lab.fail(programExit::failure, folder + "/study.txt " + why);
    if (!study.read(text, why)) return lab.fail(programExit::failure, folder + "/study.txt: " + why);
    if (study.shards > 1)
        return lab.fail(programExit::failure, folder + " is shard " + std::to_string(study.shard) + " of " +
                                                  std::to_string(study.shards) +
                                                  " of a study: merge the shards (korvath-lab merge), then draw the "
                                                  "charts of the merged folder");
    if (!readFile("games.csv", std::size_t(1) << 31)) return lab.fail(programExit::failure, folder + "/games.csv " + why);
    if (!study.readGamesCsv(text, results, why)) return lab.fail(programExit::failure, folder + "/games.csv: " + why);
    if (results.empty()) return lab.fail(programExit::failure, folder + "/games.csv holds no game");
    for (std::size_t i = 0; i < results.size(); ++i) {
        std::string problem = shardBounds::rowProblem(results[i], study);
        if (!problem.empty())
            return lab.fail(programExit::failure, folder + "/games.csv: line " + std::to_string(i + 2) + ": " + problem);
    }
    if (!labCharts::gnuplotHere())
        return lab.fail(programExit::failure, "gnuplot is not installed here, so no chart can be drawn "
                                              "(scripts/deps.sh installs it)");
    labCharts charts(results);
    if (!charts.write(folder) || !charts.draw(folder, chartScripts()))
        return lab.fail(programExit::failure, charts.error);
    std::printf("charts of %zu games drawn in %s: survival.png, scores.png, waves.png\n", results.size(),
                folder.c_str());
    return 0;
}

// Where gnuplot is not, the folder is whole but for its charts: said once, with how to draw them.
void sayChartsLater(const labReport& report, const std::string& out) {
    if (!report.chartsDrawn)
        lab.say("gnuplot is not installed here, so " + out + " has no charts yet: `korvath-lab charts " + out +
                "` draws them on a machine that has it");
}

int mergeShards(const labOptions& options) {
    // The shard folders are read, by the names given, before the run folder is entered.
    labMerge merged;
    if (!merged.read(options.folders)) return lab.fail(programExit::failure, merged.error);
    std::string out, scripts, problem;
    if (!labOutput::fits(options.out, merged.study, options.folders, problem))
        return lab.fail(programExit::failure, problem);
    if (!prepare(options.out, out, scripts, problem)) return lab.fail(programExit::failure, problem);
    labReport report(merged.study, merged.results, merged.waves, merged.extremes);
    if (!report.writeWhole(out, scripts)) return lab.fail(programExit::failure, report.error);
    std::fputs(report.summary().c_str(), stdout);
    sayChartsLater(report, out);
    if (!merged.study.missing.empty())
        return lab.fail(programExit::failure, std::to_string(merged.study.missing.size()) +
                                                  " games of the study missing, named in " + out + "/summary.txt");
    return 0;
}

int playStudy(const labOptions& options) {
    // The choices go into the game's own table before any worker starts, so every game has them.
    optionEditor choices(labGame::gameOptions());
    std::string problem;
    if (!optionEditor::byCaption(labGame::gameOptions(), options.choices, problem))
        return lab.fail(programExit::usage, problem);
    for (const auto& choice : options.choices)
        if (!choices.choose(choice.first, choice.second)) return lab.fail(programExit::usage, choices.error);
    labStudy study;
    study.bot = options.bot;
    study.seed = options.seed;
    study.games = options.games;
    study.limitUpdates = options.limitUpdates;
    study.maths = mathsFingerprint::here();
    study.options = choices.chosen();
    study.shard = options.shard;
    study.shards = options.shards;

    std::string out, scripts;
    if (!labOutput::fits(options.out, study, {}, problem)) return lab.fail(programExit::failure, problem);
    if (!prepare(options.out, out, scripts, problem)) return lab.fail(programExit::failure, problem);
    std::vector<labRunner::task> tasks;
    for (int i = 0; i < options.games; ++i)
        if (study.owns(i)) tasks.push_back({i, options.seed + static_cast<unsigned>(i)});
    labRunner runner(options.bot, options.limitUpdates, options.jobs);
    std::vector<gameResult> results;
    // Ctrl-C, kill and a closed terminal stop the workers and keep the finished games,
    // written as when a worker dies, and the lab ends as a signal would end it (128 + it).
    hostSignals::install();
    bool whole = runner.run(tasks, results, options.bot);
    if (runner.stopped != 0 && runner.missing.size() == tasks.size())
        return lab.fail(hostSignals::exitStatus(), runner.error + "; none was finished, so nothing is written");
    // A run that lost games keeps every game it finished: the results are written with the
    // missing ones named, and the run still fails.
    std::string lostGames = whole ? std::string() : runner.error;
    if (!whole && (runner.missing.empty() || runner.missing.size() == tasks.size()))
        return lab.fail(programExit::failure, runner.error);
    if (!whole) {
        std::vector<gameResult> finished;
        std::size_t next = 0;
        for (std::size_t at = 0; at < results.size(); ++at) {
            if (next < runner.missing.size() && runner.missing[next] == static_cast<int>(at)) {
                study.missing.push_back(tasks[at].game);
                ++next;
            } else {
                finished.push_back(results[at]);
            }
        }
        results.swap(finished);
    }

    labReport report(study, results, runner.waves, runner.extremes);
    if (study.shards > 1) {
        if (!report.writeShard(out)) return lab.fail(programExit::failure, report.error);
        std::printf("shard %d of %d: %zu games of the study written to %s\n", study.shard, study.shards,
                    results.size(), out.c_str());
    } else {
        if (!report.writeWhole(out, scripts)) return lab.fail(programExit::failure, report.error);
        int stoppedBy = 0;
        if (!options.video.empty() && !labVideos::make(out, options.video, gameLocation::executableFolder(), problem, stoppedBy))
            return lab.fail(stoppedBy ? 128 + stoppedBy : programExit::failure, problem);
        std::fputs(report.summary().c_str(), stdout);
        sayChartsLater(report, out);
    }
    if (runner.stopped != 0)
        return lab.fail(hostSignals::exitStatus(), (lostGames.empty() ? std::string("stopped, every game finished") : lostGames) +
                                                       "; the finished games are in " + out);
    if (!lostGames.empty()) return lab.fail(programExit::failure, lostGames + "; the finished games are in " + out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The results are written before anything is printed; printing that was lost still
    // fails the run (finish), unless its reader stopped reading.
    programExit::holdStandardStreams();
    labOptions options;
    if (!options.parse(argc, argv)) return lab.fail(programExit::usage, options.error + " (see korvath-lab --help)");
    if (options.help) {
        std::fputs(labOptions::usage().c_str(), stdout);
        return lab.finish(0);
    }
    if (options.version) {
        std::fputs(programVersion::text("korvath-lab").c_str(), stdout);
        return lab.finish(0);
    }
    if (options.charts) return lab.finish(drawCharts(options));
    return lab.finish(options.merge ? mergeShards(options) : playStudy(options));
}
