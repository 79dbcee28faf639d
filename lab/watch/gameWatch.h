// Watches one game from outside, between its updates, and counts wave by wave what a
// designer looks for: the enemy missiles launched (splits too) and stopped, the cities lost,
// the money earned and spent; and the flash bombs launched. It sees the game only through its
// view, so a watched game is the very game a player or a recording plays.
#ifndef KORVATH_LAB_GAMEWATCH_H
#define KORVATH_LAB_GAMEWATCH_H

#include <cstdint>
#include <vector>

#include "waveTable.h"

class gameView;

class gameWatch {
public:
    // The game before its first update.
    void start(const gameView& game);
    // The game after each update; the update counts in the wave it began in.
    void updated(const gameView& game);

    // One row a wave the game reached, each with one game.
    const waveTable& waves() const { return table; }
    long long moneySpent() const { return table.total().moneySpent; }
    int flashBombs() const { return bombs; }

private:
    // An enemy missile as last seen: enough to know it again in the next look (the list keeps
    // its order; an address alone may be reused by a missile made in the same update) and to
    // tell where it could have got to since.
    struct missile {
        std::uintptr_t address;
        double targetX, targetY;
        int angle;
        bool alive;
        double lowest;  // the lowest its bottom edge can reach in the next update
    };
    void look(const gameView& game);
    static bool same(const missile& seen, const missile& now);

    waveTable table;
    std::vector<missile> flying;
    std::vector<bool> standing;  // each city, as last seen
    double groundTop = 0;         // the top of the highest thing on the ground
    int wave = 1;
    int money = 0;
    int nextBonus = 0;
    bool bombFlying = false;
    int bombs = 0;
};

#endif
