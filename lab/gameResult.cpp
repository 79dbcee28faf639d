// One lab game's result: its CSV row, and reading that row back from a worker's pipe.
#include "gameResult.h"

#include <cstdio>

bool gameResult::betterThan(const gameResult& other) const {
    if (waves != other.waves) return waves > other.waves;
    if (score != other.score) return score > other.score;
    return game < other.game;
}

bool gameResult::worseThan(const gameResult& other) const {
    if (waves != other.waves) return waves < other.waves;
    if (score != other.score) return score < other.score;
    // Not the reverse of betterThan: with equal waves and scores, game 3 is both better and worse
    // than game 7.
    return game < other.game;
}

std::string gameResult::csvHeader() {
    // The column order must stay the same here, in csvRow and in parse.
    return "game,seed,bot,waves,score,updates,money_spent,flash_bombs,cut_off";
}

std::string gameResult::csvRow() const {
    char line[256];
    std::snprintf(line, sizeof line, "%d,%u,%s,%d,%d,%lld,%d,%d,%d", game, seed, bot.c_str(), waves, score,
                  updates, moneySpent, flashBombs, cutOff ? 1 : 0);
    return line;
}

bool gameResult::parse(const std::string& row) {
    char name[64];
    int cut = 0;
    int consumed = 0;
    // The width 63 leaves room for the closing null, and an empty bot name ends the scan there
    // with two fields; %n does not add to the count.
    int fields = std::sscanf(row.c_str(), "%d,%u,%63[^,],%d,%d,%lld,%d,%d,%d%n", &game, &seed, name, &waves,
                             &score, &updates, &moneySpent, &flashBombs, &cut, &consumed);
    // Even a trailing newline fails the length test. By then the numeric members may already be
    // overwritten, while bot and cutOff are not.
    if (fields != 9 || static_cast<size_t>(consumed) != row.size()) return false;
    bot = name;
    cutOff = cut != 0;
    return true;
}
