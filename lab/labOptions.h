// The lab's command line: which bot, how many games from which seed, where the results go.
#ifndef KORVATH_LAB_LABOPTIONS_H
#define KORVATH_LAB_LABOPTIONS_H

#include <string>

class labOptions {
public:
    // False with a one-line reason in `error`.
    bool parse(int argc, char** argv);
    static std::string usage();

    std::string bot;
    int games = 0;
    unsigned seed = 0;
    std::string out;
    int jobs = 0;                        // 0 until parsed: then one worker per core unless given
    long long limitUpdates = 1000000;    // a game still running after this many updates is cut off
    bool help = false;
    std::string error;
};

#endif
