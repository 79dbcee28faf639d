// Plays many lab games on every core: Allegro is not thread-safe, so each worker is a
// process of its own with its own Allegro, fed game numbers and answering with result rows
// through pipes. Whichever worker plays a game, its result is the same.
#ifndef KORVATH_LAB_LABRUNNER_H
#define KORVATH_LAB_LABRUNNER_H

#include <string>
#include <vector>

#include "gameResult.h"

class labRunner {
public:
    struct task {
        int game;
        unsigned seed;
        std::string recordTo;  // empty: not recorded
    };

    labRunner(const std::string& botName, long long limitUpdates, int jobs)
        : botName(botName), limitUpdates(limitUpdates), jobs(jobs) {}

    // Plays every task; `results` in the order of `tasks`. `progress` names the run on the
    // terminal (empty: no progress line). A worker that dies or fails costs only the game it
    // was playing: the others play on, every finished game is kept, and the lost ones are
    // listed in `missing` (as indices into `tasks`). False with `error` when any game is
    // missing or the workers could not be run at all.
    bool run(const std::vector<task>& tasks, std::vector<gameResult>& results, const std::string& progress);

    std::string error;
    std::vector<int> missing;

private:
    // A worker's life: play what the parent sends until its pipe closes.
    static int work(const std::string& botName, long long limitUpdates, const std::vector<task>& tasks, int in,
                    int out);

    std::string botName;
    long long limitUpdates;
    int jobs;
};

#endif
