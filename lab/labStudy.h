// What a lab study is, and which share of it a results folder holds: the bot, the first
// seed, the number of games, the update limit and the option choices; shard K of N (game i
// belongs to shard i mod N, so the shards of a study never overlap and together are all of
// it); and what came of that share: its best and worst game and the games it lost. Written
// as study.txt beside the results, so shard folders can be checked and merged; and the
// games.csv of the study, with the option choices in every row.
#ifndef KORVATH_LAB_LABSTUDY_H
#define KORVATH_LAB_LABSTUDY_H

#include <string>
#include <utility>
#include <vector>

#include "gameResult.h"

class labStudy {
public:
    std::string bot;
    unsigned seed = 0;
    int games = 0;
    long long limitUpdates = 0;
    // The maths the games were played with (mathsFingerprint): shards played with other
    // maths played other games, and are not shares of one study.
    std::string maths;
    std::vector<std::pair<std::string, std::string>> options;  // every option with its choice
    int shard = 0;
    int shards = 1;
    // What came of this share.
    int best = -1;
    int worst = -1;
    std::vector<int> missing;  // in game order

    bool owns(int game) const { return game % shards == shard; }

    // study.txt, and reading it back; false with a one-line `error`.
    std::string text() const;
    bool read(const std::string& text, std::string& error);
    // Whether `other` is a share of the same study (shards apart); if not, `difference` says
    // how, as "seed 1 against seed 5".
    bool sameStudy(const labStudy& other, std::string& difference) const;

    // games.csv: a row per game, with the option choices last; and reading it back.
    std::string gamesCsv(const std::vector<gameResult>& results) const;
    bool readGamesCsv(const std::string& text, std::vector<gameResult>& results, std::string& error) const;

private:
    // The lines that say which study this is, whatever the share.
    std::vector<std::string> studyLines() const;
    std::string optionColumns(bool names) const;
};

#endif
