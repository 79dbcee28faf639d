// What one lab game came to, as a row of games.csv and as the line a worker sends back.
#ifndef KORVATH_LAB_GAMERESULT_H
#define KORVATH_LAB_GAMERESULT_H

#include <string>

struct gameResult {
    int game = 0;        // index in the run, from 0
    unsigned seed = 0;
    std::string bot;
    int waves = 0;       // the wave the game ended in (or was cut off in)
    int score = 0;
    long long updates = 0;
    int moneySpent = 0;  // bonus dollars gone: shop purchases and rebuilt cities
    int flashBombs = 0;  // MOAMs launched
    bool cutOff = false; // stopped at the update limit before the game was over

    // The order a study's best and worst game are chosen in: more waves, then a higher score;
    // on a tie the earlier game is the better and also the worse one, so whichever order
    // games finish in, the choice is that of a pass over them in game order.
    bool betterThan(const gameResult& other) const;
    bool worseThan(const gameResult& other) const;

    static std::string csvHeader();
    std::string csvRow() const;
    // Reads back what csvRow wrote; false if `row` is not such a line.
    bool parse(const std::string& row);
};

#endif
