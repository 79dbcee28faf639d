// Parses and checks korvath-lab's arguments.
#include "labOptions.h"

#include <unistd.h>

#include "bot.h"
#include "labVideos.h"
#include "optionEditor.h"
#include "wholeNumber.h"

// Turns the argument vector into the fields a run is driven by, and refuses bad input with one
// line in `error`. The first argument picks the form: merge and charts have short paths of their
// own, anything else is read as a study in option and value pairs. Each value is checked as it is
// met, while rules that join several options wait until the loop ends, so their order on the
// command line is free. The bot and video names in the help text come from the same classes that
// check them; the number ranges are written out in both places.
std::string labOptions::usage() {
    return "Usage: korvath-lab --bot NAME --games N --seed S --out DIR [OPTION]...\n"
           "   or: korvath-lab merge OUT DIR...\n"
           "   or: korvath-lab charts DIR\n"
           "Plays N whole Korvath games headless with a built-in bot (game i uses seed S+i), each once,\n"
           "and writes DIR/games.csv, DIR/summary.txt, the charts DIR/survival.png, DIR/scores.png and\n"
           "DIR/waves.png (with their data, DIR/*.csv), DIR/best.rec and DIR/worst.rec, and DIR/study.txt.\n"
           "  --bot NAME            " + bot::namesText() + "\n"
           "  --games N             how many games (1 to 1000000)\n"
           "  --seed S              seed of the first game (0 to 4294967295)\n"
           "  --out DIR             results folder (made if missing; one holding another study's\n"
           "                        results is refused, the same study's is written over)\n"
           "  --jobs J              worker processes (default: one per core)\n"
           "  --limit-updates U     cut a game off after U updates (default 1000000, about 4.6 hours)\n"
           "  --set NAME=CHOICE     choose one of the game's options for every game, as gamehost --set\n"
           "                        does (repeatable); the choices are in every row of games.csv\n"
           "  --shard K/N           play only shard K of N of the study (0 <= K < N <= N games): the\n"
           "                        games i with i mod N = K; DIR then holds what a merge needs\n"
           "  --version             the version and the licence\n"
           "  --video EXT           also make the best and worst games into videos, DIR/best.EXT and\n"
           "                        DIR/worst.EXT (" + std::string(labVideos::knownText()) + ", as gamehost --video makes them)\n"
           "  -h, --help            this text\n"
           "merge puts the folders of all N shards of one study together into OUT, the very files one\n"
           "run of the whole study writes; shards of different studies, a missing shard or one given\n"
           "twice are refused, and so is an OUT that is one of the shard folders.\n"
           "Where gnuplot is not installed (a cluster's compute node), a study or a merge writes all but\n"
           "the charts, and says so; charts then draws them into DIR, the folder of a whole study, from\n"
           "its games.csv and waves.csv, on a machine that has gnuplot: the same pictures one run draws.\n";
}

// Starts at argv[2], after the word merge. The first name becomes `out` and each later one a shard
// folder, so in "merge all a b" the results go to all and the shards are a and b. Asking for help
// ends the reading at once, with `out` and `folders` possibly still empty.
bool labOptions::parseMerge(int argc, char** argv) {
    merge = true;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
            return true;
        }
        // An empty `out` means that OUT has not been seen yet, so an empty name taken as OUT would
        // let the next folder, a shard, become the output.
        if (arg.empty()) {
            error = "merge takes folder names, not an empty one";
            return false;
        }
        if (out.empty())
            out = arg;
        else
            folders.push_back(arg);
    }
    if (folders.empty()) {
        error = out.empty() ? "merge needs OUT and the shard folders" : "merge needs the shard folders after OUT";
        return false;
    }
    return true;
}

// Sets `shard` and `shards` only once both halves have passed. The test for a missing slash comes
// first in the condition, since the substr calls after it rely on `split` being a real position.
// The bounds keep both numbers within an int, and "3/3" is refused because shards count from 0.
bool labOptions::readShard(const std::string& value) {
    std::string::size_type split = value.find('/');
    long long k = 0, n = 0;
    if (split == std::string::npos || !wholeNumber::read(value.substr(0, split), 0, 999999, k) ||
        !wholeNumber::read(value.substr(split + 1), 1, 1000000, n) || k >= n) {
        error = "--shard takes K/N with whole numbers 0 <= K < N, not '" + value + "'";
        return false;
    }
    shard = static_cast<int>(k);
    shards = static_cast<int>(n);
    return true;
}

// True means either a complete set of options or an early stop for help or version. After such a
// stop the required options have not been checked, so a caller must look at `help` and `version`
// before using the rest.
bool labOptions::parse(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "merge") return parseMerge(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "charts") {
        charts = true;
        help = argc == 3 && (std::string(argv[2]) == "-h" || std::string(argv[2]) == "--help");
        if (argc != 3 || std::string(argv[2]).empty()) {
            error = "charts takes one folder, the results of a whole study";
            return false;
        }
        out = argv[2];
        return true;
    }
    // Seed 0 is a valid choice, so the field's default cannot show that --seed was left out. For
    // `games` and `jobs` 0 is refused as a value and can stand for "not given".
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
            return true;
        }
        if (arg == "--version") {
            version = true;
            return true;
        }
        bool known = arg == "--bot" || arg == "--games" || arg == "--seed" || arg == "--out" || arg == "--jobs" ||
                     arg == "--limit-updates" || arg == "--set" || arg == "--shard" || arg == "--video";
        if (!known) {
            error = "unknown argument '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // Steps `i` onto the value, so the loop goes on with the next option. A value is taken as
        // it stands, even when it looks like an option.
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
            // The upper bound is the largest 32-bit unsigned number, which is why the value is
            // read into a long long and narrowed only after the check.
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
        } else if (arg == "--set") {
            std::pair<std::string, std::string> choice;
            if (!optionEditor::readChoice(value, choice, error)) return false;
            // Choices pile up in order, whereas any other option given twice keeps its last value.
            choices.push_back(choice);
        } else if (arg == "--shard") {
            if (!readShard(value)) return false;
        } else if (arg == "--video") {
            // Accepts ".EXT" as well as "EXT". The message below quotes argv[i], which still has
            // the dot the user typed.
            if (!value.empty() && value[0] == '.') value.erase(0, 1);
            if (!labVideos::known(value)) {
                error = "--video takes " + std::string(labVideos::knownText()) + ", not '" + argv[i] + "'";
                return false;
            }
            // Only --limit-updates can reach the last branch, because `known` has turned away
            // other names. An option added to `known` needs its own branch before this one.
            video = value;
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
    if (shards > 1 && !video.empty()) {
        error = "--video goes with a whole study: a shard's best game need not be the study's";
        return false;
    }
    // With no more shards than games, each shard has at least one game to play.
    if (shards > games) {
        error = "--shard " + std::to_string(shard) + "/" + std::to_string(shards) + ": more shards than the " +
                std::to_string(games) + " games";
        return false;
    }
    if (jobs == 0) {
        long cores = sysconf(_SC_NPROCESSORS_ONLN);
        jobs = cores > 0 ? static_cast<int>(cores) : 1;
    }
    // More workers than games would only sit idle.
    int share = (games - shard + shards - 1) / shards;
    // `share` counts the games i below `games` with i mod `shards` equal to `shard`, rounding up.
    // For 10 games, shard 1 of 3 gives (10 - 1 + 3 - 1) / 3 = 3, the games 1, 4 and 7, while shard
    // 0 gives 4.
    if (jobs > share) jobs = share;
    return true;
}
