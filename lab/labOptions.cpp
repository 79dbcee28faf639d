// Parses and checks korvath-lab's arguments.
#include "labOptions.h"

#include <unistd.h>

#include "bot.h"
#include "wholeNumber.h"

std::string labOptions::usage() {
    return "usage: korvath-lab --bot NAME --games N --seed S --out DIR [--jobs J] [--limit-updates U]\n"
           "Plays N whole Korvath games headless with a built-in bot (game i uses seed S+i) and writes\n"
           "DIR/games.csv, DIR/summary.txt, the charts DIR/survival.png, DIR/scores.png and DIR/waves.png\n"
           "(with their data, DIR/*.csv), and DIR/best.rec and DIR/worst.rec.\n"
           "  --bot NAME            " + bot::namesText() + "\n"
           "  --games N             how many games (1 to 1000000)\n"
           "  --seed S              seed of the first game (0 to 4294967295)\n"
           "  --out DIR             results folder (made if missing)\n"
           "  --jobs J              worker processes (default: one per core)\n"
           "  --limit-updates U     cut a game off after U updates (default 1000000, about 4.6 hours)\n"
           "  -h, --help            this text\n";
}

bool labOptions::parse(int argc, char** argv) {
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
            return true;
        }
        bool known = arg == "--bot" || arg == "--games" || arg == "--seed" || arg == "--out" || arg == "--jobs" ||
                     arg == "--limit-updates";
        if (!known) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        long long n = 0;
        if (arg == "--bot") {
            if (!bot::known(value)) {
                error = "unknown bot '" + value + "' (" + bot::namesText() + ")";
                return false;
            }
            bot = value;
        } else if (arg == "--games") {
            if (!wholeNumber::read(value, 1, 1000000, n)) {
                error = "--games takes a whole number from 1 to 1000000, not '" + value + "'";
                return false;
            }
            games = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!wholeNumber::read(value, 0, 4294967295LL, n)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            seed = static_cast<unsigned>(n);
            haveSeed = true;
        } else if (arg == "--out") {
            if (value.empty()) {
                error = "--out needs a folder";
                return false;
            }
            out = value;
        } else if (arg == "--jobs") {
            if (!wholeNumber::read(value, 1, 256, n)) {
                error = "--jobs takes a whole number from 1 to 256, not '" + value + "'";
                return false;
            }
            jobs = static_cast<int>(n);
        } else {
            if (!wholeNumber::read(value, 1, 1000000000000LL, n)) {
                error = "--limit-updates takes a whole number from 1 up, not '" + value + "'";
                return false;
            }
            limitUpdates = n;
        }
    }
    if (bot.empty() || games == 0 || !haveSeed || out.empty()) {
        std::string missing;
        if (bot.empty()) missing += " --bot";
        if (games == 0) missing += " --games";
        if (!haveSeed) missing += " --seed";
        if (out.empty()) missing += " --out";
        error = "missing" + missing;
        return false;
    }
    if (jobs == 0) {
        long cores = sysconf(_SC_NPROCESSORS_ONLN);
        jobs = cores > 0 ? static_cast<int>(cores) : 1;
    }
    // More workers than games would only sit idle.
    if (jobs > games) jobs = games;
    return true;
}
