// Counts a game's events wave by wave by comparing the game after each update with the look
// before it.
#include "gameWatch.h"

#include <algorithm>

#include "gameView.h"

bool gameWatch::same(const missile& seen, const missile& now) {
    return seen.address == now.address && seen.targetX == now.targetX && seen.targetY == now.targetY &&
           seen.angle == now.angle;
}

void gameWatch::start(const gameView& game) {
    table = waveTable();
    flying.clear();
    bombs = 0;
    bombFlying = false;
    // Missiles meet the ground's things at the top of the highest of them: the turrets,
    // their bases and blocks, the silo and the cities.
    groundTop = game.cityCount() == 0 ? 480.0 : game.city(0).at.y;
    std::vector<gameView::thing> ground;
    for (int i = 0; i < game.cityCount(); ++i) ground.push_back(game.city(i));
    for (int i = 0; i < game.turretCount(); ++i) ground.push_back(game.turret(i));
    for (int i = 0; i < game.turretBaseCount(); ++i) ground.push_back(game.turretBase(i));
    for (const gameView::thing& o : {game.silo(), game.leftBlock(), game.rightBlock()}) ground.push_back(o);
    for (const gameView::thing& o : ground)
        if (o.present) groundTop = std::min(groundTop, o.at.y);
    look(game);
    table.at(wave).games = 1;
}

// Keeps what the next comparison needs: the wave, the money, the cities, every enemy missile.
void gameWatch::look(const gameView& game) {
    wave = game.wave();
    money = game.money();
    nextBonus = game.nextBonusScore();
    standing.clear();
    for (int i = 0; i < game.cityCount(); ++i) standing.push_back(game.city(i).alive);
    flying.clear();
    for (int i = 0; i < game.enemyMissileCount(); ++i) {
        gameView::flight m = game.enemyMissile(i);
        flying.push_back({m.identity, m.targetX, m.targetY, m.angle, m.alive,
                          m.at.y + m.at.height + m.speed + m.acceleration});
    }
}

void gameWatch::updated(const gameView& game) {
    waveTable::row& row = table.at(wave);
    row.games = 1;

    // Missiles leave the list where they are and new ones join at its end, so those that
    // stayed are found in the same order and the rest at the end were launched.
    int next = 0;
    const int now = game.enemyMissileCount();
    for (const missile& seen : flying) {
        if (next < now) {
            gameView::flight m = game.enemyMissile(next);
            if (same(seen, {m.identity, m.targetX, m.targetY, m.angle, m.alive, 0})) {
                ++next;
                // A blast's hit is seen at once; the missile leaves the list in the next update.
                if (seen.alive && !m.alive) ++row.stopped;
                continue;
            }
        }
        // Gone while alive: shot by a missile or the flash bomb, or arrived on the ground. One
        // that was gone from too high to have reached anything on the ground was stopped; one
        // gone near the ground is counted as arrived, as a hit there cannot be told apart.
        if (seen.alive && seen.lowest < groundTop) ++row.stopped;
    }
    row.launched += now - next;

    for (int c = 0; c < static_cast<int>(standing.size()) && c < game.cityCount(); ++c)
        if (standing[static_cast<size_t>(c)] && !game.city(c).alive) ++row.citiesLost;

    // Bonus money moves the next bonus on by one step; whatever else the money did was spent.
    long long earned = game.bonusStep() > 0 ? (game.nextBonusScore() - nextBonus) / game.bonusStep() : 0;
    row.moneyEarned += earned;
    row.moneySpent += earned - (game.money() - money);

    gameView::bomb bomb = game.flashBomb();
    bool bombUp = bomb.body.present && bomb.launched;
    if (bombUp && !bombFlying) ++bombs;
    bombFlying = bombUp;

    look(game);
    table.at(wave).games = 1;
}
