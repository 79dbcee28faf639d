// What a game of Korvath can hold, as a check of a shard's figures before a merge takes them:
// every column of a games.csv row and of waves.csv within what a game of that many updates
// could have made, so that a damaged or hand-made shard is refused in one line instead of
// sizing a chart or a table by a number no game ever made.
#ifndef KORVATH_LAB_SHARDBOUNDS_H
#define KORVATH_LAB_SHARDBOUNDS_H

#include <string>
#include <vector>

#include "gameResult.h"
#include "labStudy.h"
#include "waveTable.h"

class shardBounds {
public:
    // Game time between two waves: the tally that ends a wave counts down 13 clock seconds
    // (so more than 12 whole ones, 720 updates at 60 a second) before the next wave starts;
    // the shop only stops that clock. Ten seconds leaves a margin and still refuses a wave
    // count no game of that length could reach.
    static const long long updatesBetweenWaves = 600;
    // The cities on the ground (seven either side of the bases).
    static const long long cities = 14;
    // The tally pays 100 a city standing and 15 a missile left; the bases start with 20
    // missiles each, and each dollar spent in the shop buys at most 5 more.
    static const long long cityBonus = 100, missileBonus = 15, startMissiles = 40, missilesADollar = 5;
    // Money is paid a dollar an update at the most (each time the score passes the next
    // Bonus step), in combat and in the tally alike; how many a wave pays grows with its
    // missiles and the Bonus chosen, so it is bounded by the updates, not by the waves.
    // Missiles a game launches an update, at the most: the launcher's one and the rare
    // splits of those in the air (one in 5000 an update, into two at the most).
    static const long long missilesAnUpdate = 4;

    // What is wrong with the row of a game of `study` (empty: nothing).
    static std::string rowProblem(const gameResult& row, const labStudy& study);
    // What is wrong with a shard's wave table, given its games' rows (which passed
    // rowProblem); `line` is then the line of waves.csv at fault.
    static std::string wavesProblem(const waveTable& waves, const std::vector<gameResult>& rows, int& line);
};

#endif
