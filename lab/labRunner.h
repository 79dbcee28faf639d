// Plays many lab games on every core: Allegro is not thread-safe, so each worker is a
// process of its own with its own Allegro, fed game numbers and answering through pipes
// with each game's result row and wave figures, and the recording of a game that may be the
// best or the worst. Whichever worker plays a game, its result is the same.
#ifndef KORVATH_LAB_LABRUNNER_H
#define KORVATH_LAB_LABRUNNER_H

#include <string>
#include <vector>

#include "extremeGames.h"
#include "gameResult.h"
#include "labAnswer.h"
#include "waveTable.h"

class labRunner {
public:
    struct task {
        int game;
        unsigned seed;
    };

    labRunner(const std::string& botName, long long limitUpdates, int jobs)
        : botName(botName), limitUpdates(limitUpdates), jobs(jobs) {}

    // Plays every task; `results` in the order of `tasks`. `progress` names the run on the
    // terminal (empty: no progress line). A worker that dies or fails costs only the game it
    // was playing: the others play on, every finished game is kept, and the lost ones are
    // listed in `missing` (as indices into `tasks`). False with `error` when any game is
    // missing or the workers could not be run at all (then none is left running). A stop
    // asked for through hostSignals ends the workers at once and keeps what was finished.
    bool run(const std::vector<task>& tasks, std::vector<gameResult>& results, const std::string& progress);

    std::string error;
    std::vector<int> missing;
    // The signal that stopped the run (SIGINT, SIGTERM or SIGHUP, as hostSignals took it),
    // or 0: the workers were ended then, and the games they had not finished are missing.
    int stopped = 0;

    // Tests make starting worker `worker` (from 0) fail through this: it is called before
    // the worker's pipes are made (`step` "pipe") and before its fork ("fork"), and a
    // non-zero result makes that step fail with that errno. Null in the lab.
    static int (*startHook)(int worker, const char* step);
    // The finished games' figures added wave by wave, and the best and the worst of them
    // with their recordings: every game played once, recorded as it was played.
    waveTable waves;
    extremeGames extremes;

private:
    // A worker's life: play what the parent sends until its pipe closes.
    static int work(const std::string& botName, long long limitUpdates, const std::vector<task>& tasks, int in,
                    int out);

    // What is wrong with a worker's answer about the task it was `asked` (null: none), or
    // nothing when it is the answer wanted.
    std::string unfit(const labAnswer::game& answer, const task* asked) const;

    std::string botName;
    long long limitUpdates;
    int jobs;
};

#endif
