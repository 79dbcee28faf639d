// The bounds of a lab game's figures, derived from how the game counts them.
#include "shardBounds.h"

#include <algorithm>

namespace {

std::string above(const char* what, long long value, long long most) {
    return what + std::string(" ") + std::to_string(value) + " is more than such a game can make (" +
           std::to_string(most) + " at the most)";
}

std::string below(const char* what, long long value, long long least) {
    return what + std::string(" ") + std::to_string(value) + " is below " + std::to_string(least);
}

}  // namespace

std::string shardBounds::rowProblem(const gameResult& row, const labStudy& study) {
    if (row.game < 0 || row.game >= study.games)
        return "game " + std::to_string(row.game) + " is not one of the study's " + std::to_string(study.games);
    if (row.updates < 1) return below("updates", row.updates, 1);
    if (row.updates > study.limitUpdates)
        return "updates " + std::to_string(row.updates) + " are past the update limit " +
               std::to_string(study.limitUpdates);
    if (row.cutOff && row.updates != study.limitUpdates)
        return "a game cut off after " + std::to_string(row.updates) + " updates, not at the limit " +
               std::to_string(study.limitUpdates);
    if (row.waves < 1) return below("wave", row.waves, 1);
    const long long mostWaves = 1 + row.updates / updatesBetweenWaves;
    if (row.waves > mostWaves)
        return above("wave", row.waves, mostWaves) + " in " + std::to_string(row.updates) + " updates";
    if (row.moneySpent < 0) return below("money spent", row.moneySpent, 0);
    // Spent is at most what was earned, and a dollar is earned an update at the most.
    const long long mostMoney = row.updates;
    if (row.moneySpent > mostMoney) return above("money spent", row.moneySpent, mostMoney);
    // A flash bomb costs a dollar; a game starts with none.
    if (row.flashBombs < 0) return below("flash bombs", row.flashBombs, 0);
    if (row.flashBombs > row.moneySpent) return above("flash bombs", row.flashBombs, row.moneySpent);
    // Points roll into the score one an update; the tally adds its bonus once a wave.
    if (row.score < 0) return below("score", row.score, 0);
    const long long tally = cities * cityBonus + missileBonus * (startMissiles + missilesADollar * row.moneySpent);
    const long long beyondRolled = row.score - row.updates;
    if (beyondRolled > 0 && beyondRolled / row.waves >= tally + 1)
        return "score " + std::to_string(row.score) + " is more than a game of " + std::to_string(row.waves) +
               " waves and " + std::to_string(row.updates) + " updates can make";
    return std::string();
}

std::string shardBounds::wavesProblem(const waveTable& waves, const std::vector<gameResult>& rows, int& line) {
    // A game counts in each wave it played whole or was lost in; the wave it was cut off in
    // is left out. So the table's length and its games column follow from the rows.
    std::size_t length = 0;
    long long updates = 0, spent = 0;
    for (const gameResult& r : rows) {
        std::size_t counted = static_cast<std::size_t>(r.cutOff ? r.waves - 1 : r.waves);
        if (counted > length) length = counted;
        updates += r.updates;
        spent += r.moneySpent;
    }
    const std::vector<waveTable::row>& table = waves.rows();
    if (table.size() != length) {
        line = static_cast<int>(std::min(table.size(), length)) + 2;
        return "the table has " + std::to_string(table.size()) + " waves where the games played " +
               std::to_string(length);
    }
    long long launched = 0, stopped = 0, lost = 0, spentSoFar = 0, earned = 0;
    for (std::size_t w = 0; w < table.size(); ++w) {
        const waveTable::row& r = table[w];
        const int wave = static_cast<int>(w) + 1;
        line = wave + 1;
        long long games = 0;
        for (const gameResult& g : rows)
            if (g.waves > wave || (g.waves == wave && !g.cutOff)) ++games;
        if (r.games != games)
            return "wave " + std::to_string(wave) + " counts " + std::to_string(r.games) + " games where " +
                   std::to_string(games) + " played it";
        for (long long value : {r.launched, r.stopped, r.citiesLost, r.moneyEarned, r.moneySpent})
            if (value < 0) return "a figure of wave " + std::to_string(wave) + " is below 0";
        if (r.moneyEarned > updates - earned) return above("money earned", earned + r.moneyEarned, updates);
        earned += r.moneyEarned;
        // Kept as running totals, each checked before it grows, so no sum overflows.
        if (r.launched > missilesAnUpdate * updates - launched)
            return above("missiles launched", launched + r.launched, missilesAnUpdate * updates);
        launched += r.launched;
        // A missile is stopped once, in its wave or a later one (the air is not cleared
        // between waves).
        if (r.stopped > launched - stopped) return above("missiles stopped", stopped + r.stopped, launched);
        stopped += r.stopped;
        // A city is lost once, and again only after a dollar rebuilt it.
        const long long mostLost = cities * static_cast<long long>(rows.size()) + spent;
        if (r.citiesLost > mostLost - lost) return above("cities lost", lost + r.citiesLost, mostLost);
        lost += r.citiesLost;
        if (r.moneySpent > spent - spentSoFar) return above("money spent", spentSoFar + r.moneySpent, spent);
        spentSoFar += r.moneySpent;
    }
    return std::string();
}
