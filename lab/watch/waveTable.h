// Wave by wave figures of one game, or of many added together: how many games played the
// wave, the enemy missiles launched and stopped in it, the cities lost, and the money earned
// and spent. Whole numbers only, so tables add up to the same totals in any order.
#ifndef KORVATH_LAB_WAVETABLE_H
#define KORVATH_LAB_WAVETABLE_H

#include <string>
#include <vector>

class waveTable {
public:
    struct row {
        long long games = 0;
        long long launched = 0;
        long long stopped = 0;
        long long citiesLost = 0;
        long long moneyEarned = 0;
        long long moneySpent = 0;
    };

    // The row of wave `wave` (from 1); the table grows with empty rows to reach it.
    row& at(int wave);
    const std::vector<row>& rows() const { return waves; }
    // Leaves out the last wave (one cut short).
    void dropLast() {
        if (!waves.empty()) waves.pop_back();
    }
    // Adds `other` wave by wave.
    void add(const waveTable& other);
    // Every wave's figures added up.
    row total() const;

    // waves.csv: its header, then a line a wave from wave 1 on.
    static std::string csvHeader();
    std::string csv() const;
    // Reads what csv() wrote; false with `error` naming the line that is not such.
    bool readCsv(const std::string& text, std::string& error);
    // The table on one line (rows apart by ';'), as a worker sends it, and read back.
    std::string line() const;
    bool readLine(const std::string& text);

private:
    static void addRow(row& into, const row& r);
    static std::string rowText(const row& r);
    static bool readRow(const std::string& text, row& r);

    std::vector<row> waves;
};

#endif
