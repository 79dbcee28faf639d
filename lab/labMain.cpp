// korvath-lab: plays whole Korvath games headless with a built-in bot on every core and
// writes what came of them: a row per game, a summary, charts and the best and worst game
// as recordings for gamehost --replay, each game played once.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "atomicFile.h"
#include "gameLocation.h"
#include "labCharts.h"
#include "labOptions.h"
#include "labRunner.h"
#include "labSummary.h"
#include "pathTools.h"
#include "programExit.h"

namespace {

const programExit lab("korvath-lab");

}  // namespace

int main(int argc, char** argv) {
    labOptions options;
    if (!options.parse(argc, argv)) return lab.fail(programExit::usage, options.error + " (see korvath-lab --help)");
    if (options.help) {
        std::fputs(labOptions::usage().c_str(), stdout);
        return 0;
    }

    // Made absolute before the run folder becomes the working directory.
    std::string out = gameLocation::absolute(options.out);
    std::string why;
    if (out.empty() || !pathTools::makeFolders(out, why))
        return lab.fail(programExit::failure,
                        "cannot make the results folder " + options.out + ": " + std::strerror(errno));
    // The game finds its datafile from the run folder, where the lab itself lives.
    std::string runFolder = gameLocation::executableFolder();
    if (runFolder.empty() || chdir(runFolder.c_str()) != 0)
        return lab.fail(programExit::failure, "cannot enter the run folder " + runFolder);
    if (access("games/korvath/korvath.dat", R_OK) != 0)
        return lab.fail(programExit::failure, "no games/korvath/korvath.dat in " + runFolder);

    std::vector<labRunner::task> tasks;
    for (int i = 0; i < options.games; ++i) tasks.push_back({i, options.seed + static_cast<unsigned>(i)});
    labRunner runner(options.bot, options.limitUpdates, options.jobs);
    std::vector<gameResult> results;
    bool whole = runner.run(tasks, results, options.bot);
    // A run that lost games keeps every game it finished: the results are written with the
    // missing ones named, and the run still fails.
    std::string lostGames = whole ? std::string() : runner.error;
    if (!whole && (runner.missing.empty() || runner.missing.size() == tasks.size()))
        return lab.fail(programExit::failure, runner.error);
    std::vector<int> missingGames;
    if (!whole) {
        std::vector<gameResult> finished;
        std::size_t next = 0;
        for (std::size_t at = 0; at < results.size(); ++at) {
            if (next < runner.missing.size() && runner.missing[next] == static_cast<int>(at)) {
                missingGames.push_back(tasks[at].game);
                ++next;
            } else {
                finished.push_back(results[at]);
            }
        }
        results.swap(finished);
    }

    labSummary summary(results);
    summary.missingGames = missingGames;
    if (!summary.write(out, options.seed, options.limitUpdates))
        return lab.fail(programExit::failure, summary.error);
    labCharts charts(results, runner.waves);
    if (!charts.write(out)) return lab.fail(programExit::failure, charts.error);

    // The best and the worst game as they were recorded while they were played.
    const extremeGames& extremes = runner.extremes;
    for (const auto& kept : {std::make_pair("best.rec", &extremes.bestRecording()),
                             std::make_pair("worst.rec", &extremes.worstRecording())})
        if (!atomicFile::write(out + "/" + kept.first, *kept.second, why)) return lab.fail(programExit::failure, why);

    if (!charts.draw(out, runFolder + "/lab")) return lab.fail(programExit::failure, charts.error);
    std::fputs(summary.text(options.seed, options.limitUpdates).c_str(), stdout);
    if (!lostGames.empty()) return lab.fail(programExit::failure, lostGames + "; the finished games are in " + out);
    return 0;
}
