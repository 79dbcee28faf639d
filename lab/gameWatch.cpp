// Counts a game's events wave by wave by comparing the world after each update with the look
// before it.
#include "gameWatch.h"

#include <algorithm>

#include "objects/enemyMissle.h"
#include "objects/moam.h"
#include "world/gameWorld.h"

namespace {

std::uintptr_t addressOf(const object* o) { return reinterpret_cast<std::uintptr_t>(o); }

}  // namespace

bool gameWatch::same(const missile& seen, const missile& now) {
    return seen.address == now.address && seen.targetX == now.targetX && seen.targetY == now.targetY &&
           seen.angle == now.angle;
}

void gameWatch::start(const gameWorld& world) {
    table = waveTable();
    flying.clear();
    bombs = 0;
    bombFlying = false;
    // Missiles meet the ground's things at the top of the highest of them: the turrets,
    // their bases and blocks, the silo and the cities.
    groundTop = world.cities.empty() ? 480.0 : world.cities.front()->y;
    std::vector<const object*> ground(world.cities.begin(), world.cities.end());
    ground.insert(ground.end(), world.turrets.begin(), world.turrets.end());
    ground.insert(ground.end(), world.missleBases.begin(), world.missleBases.end());
    for (const object* o : {world.moamBaseObj, world.leftBaseBlock, world.rightBaseBlock}) ground.push_back(o);
    for (const object* o : ground)
        if (o) groundTop = std::min(groundTop, o->y);
    look(world);
    table.at(wave).games = 1;
}

// Keeps what the next comparison needs: the wave, the money, the cities, every enemy missile.
void gameWatch::look(const gameWorld& world) {
    wave = world.wave;
    money = world.money;
    nextBonus = world.nextBonusScore;
    standing.clear();
    for (const object* city : world.cities) standing.push_back(city->alive);
    flying.clear();
    for (const object* o : world.enemyMissles) {
        const enemyMissle* m = static_cast<const enemyMissle*>(o);
        flying.push_back({addressOf(m), m->targetX, m->targetY, m->angle, m->alive,
                          m->y + m->height + m->speed + m->acceleration});
    }
}

void gameWatch::updated(const gameWorld& world) {
    waveTable::row& row = table.at(wave);
    row.games = 1;

    // Missiles leave the list where they are and new ones join at its end, so those that
    // stayed are found in the same order and the rest at the end were launched.
    size_t next = 0;
    const std::vector<object*>& now = world.enemyMissles;
    for (const missile& seen : flying) {
        const enemyMissle* m = next < now.size() ? static_cast<const enemyMissle*>(now[next]) : nullptr;
        if (m && same(seen, {addressOf(m), m->targetX, m->targetY, m->angle, m->alive, 0})) {
            ++next;
            // A blast's hit is seen at once; the missile leaves the list in the next update.
            if (seen.alive && !m->alive) ++row.stopped;
            continue;
        }
        // Gone while alive: shot by a missile or the flash bomb, or arrived on the ground. One
        // that was gone from too high to have reached anything on the ground was stopped; one
        // gone near the ground is counted as arrived, as a hit there cannot be told apart.
        if (seen.alive && seen.lowest < groundTop) ++row.stopped;
    }
    row.launched += static_cast<long long>(now.size() - next);

    for (size_t c = 0; c < standing.size() && c < world.cities.size(); ++c)
        if (standing[c] && !world.cities[c]->alive) ++row.citiesLost;

    // Bonus money moves the next bonus on by one step; whatever else the money did was spent.
    long long earned = world.bonusStep > 0 ? (world.nextBonusScore - nextBonus) / world.bonusStep : 0;
    row.moneyEarned += earned;
    row.moneySpent += earned - (world.money - money);

    const moam* bomb = static_cast<const moam*>(world.moamObj);
    bool bombUp = bomb && bomb->launched;
    if (bombUp && !bombFlying) ++bombs;
    bombFlying = bombUp;

    look(world);
    table.at(wave).games = 1;
}
