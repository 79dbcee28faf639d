// The lab's command line: which bot, how many games from which seed, which option choices,
// which share of the study (a shard), where the results go; or the merge of shard folders.
#ifndef KORVATH_LAB_LABOPTIONS_H
#define KORVATH_LAB_LABOPTIONS_H

#include <string>
#include <utility>
#include <vector>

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
    std::vector<std::pair<std::string, std::string>> choices;  // --set, in the order given
    int shard = 0;                       // --shard K/N: plays the games i with i mod N = K
    int shards = 1;
    std::string video;                   // --video EXT: the best and worst games as videos too
    bool merge = false;                  // korvath-lab merge OUT DIR...: `out` and `folders`
    std::vector<std::string> folders;
    bool charts = false;                 // korvath-lab charts DIR: the charts of a study in `out`
    bool help = false;
    bool version = false;  // --version: name, version, licence
    std::string error;

private:
    bool parseMerge(int argc, char** argv);
    bool readShard(const std::string& value);
};

#endif
