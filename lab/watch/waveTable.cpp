// A table of wave figures: grown wave by wave, added, written as waves.csv or one line.
#include "waveTable.h"

#include <cstdio>

// Keeps one row of sums per wave, with wave n at index n - 1. A table grows by asking for a wave's
// row or by adding another table, and goes out as text in two forms: csv with a header and wave
// numbers, or a single line with neither. Both readers replace the contents and go through
// readRow, so a new field has to be put into addRow, rowText, readRow and the header alike.
waveTable::row& waveTable::at(int wave) {
    // Keeps the index below from wrapping round: wave 0 or less gets the row of wave 1.
    if (wave < 1) wave = 1;
    if (waves.size() < static_cast<size_t>(wave)) waves.resize(static_cast<size_t>(wave));
    // The reference holds only until the table next grows, which may move the rows.
    return waves[static_cast<size_t>(wave) - 1];
}

void waveTable::addRow(row& into, const row& r) {
    into.games += r.games;
    into.launched += r.launched;
    into.stopped += r.stopped;
    into.citiesLost += r.citiesLost;
    into.moneyEarned += r.moneyEarned;
    into.moneySpent += r.moneySpent;
}

void waveTable::add(const waveTable& other) {
    for (size_t w = 0; w < other.waves.size(); ++w) addRow(at(static_cast<int>(w) + 1), other.waves[w]);
}

waveTable::row waveTable::total() const {
    row sum;
    for (const row& r : waves) addRow(sum, r);
    return sum;
}

std::string waveTable::rowText(const row& r) {
    // Six numbers of at most 20 characters, five commas and the end mark take 126, so 160 is
    // enough.
    char text[160];
    std::snprintf(text, sizeof text, "%lld,%lld,%lld,%lld,%lld,%lld", r.games, r.launched, r.stopped, r.citiesLost,
                  r.moneyEarned, r.moneySpent);
    return text;
}

bool waveTable::readRow(const std::string& text, row& r) {
    int consumed = 0;
    int fields = std::sscanf(text.c_str(), "%lld,%lld,%lld,%lld,%lld,%lld%n", &r.games, &r.launched, &r.stopped,
                             &r.citiesLost, &r.moneyEarned, &r.moneySpent, &consumed);
    // `%n` is reached only after all six numbers, so "1,2,3,4,5,6" gives 11, its whole length,
    // while a seventh field or a stray character leaves text over and is refused.
    return fields == 6 && static_cast<size_t>(consumed) == text.size();
}

std::string waveTable::csvHeader() {
    return "wave,games,launched,stopped,cities_lost,money_earned,money_spent";
}

std::string waveTable::csv() const {
    std::string out = csvHeader() + "\n";
    for (size_t w = 0; w < waves.size(); ++w) out += std::to_string(w + 1) + "," + rowText(waves[w]) + "\n";
    return out;
}

bool waveTable::readCsv(const std::string& text, std::string& error) {
    waves.clear();
    size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (number == 1) {
            if (line == csvHeader()) continue;
            error = "line 1 is not the header " + csvHeader();
            return false;
        }
        std::string expected = std::to_string(number - 1) + ",";
        row r;
        if (line.compare(0, expected.size(), expected) != 0 || !readRow(line.substr(expected.size()), r)) {
            error = "line " + std::to_string(number) + " is not the row of wave " + std::to_string(number - 1);
            return false;
        }
        waves.push_back(r);
    }
    if (number == 0) {
        error = "it is empty";
        return false;
    }
    return true;
}

std::string waveTable::line() const {
    std::string out;
    for (size_t w = 0; w < waves.size(); ++w) out += (w ? ";" : "") + rowText(waves[w]);
    return out;
}

bool waveTable::readLine(const std::string& text) {
    waves.clear();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        row r;
        if (!readRow(text.substr(at, end - at), r)) return false;
        waves.push_back(r);
        at = end + 1;
    }
    // An empty text gives an empty table, which is what line() writes for one.
    return true;
}
