// The one place in the lab that reads the game's own state: the world's fields and its
// objects' internals, turned into the plain values a bot or the watcher may see.
#include "gameView.h"

#include "objects/enemyMissle.h"
#include "objects/explosionGroup.h"
#include "objects/moam.h"
#include "objects/moamBase.h"
#include "objects/object.h"
#include "objects/particle.h"
#include "objects/playerMissle.h"
#include "play/objectTypes.h"
#include "screens/window.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"

namespace {

// Answers questions about the running game by reading the world through the reference the view
// holds, and hands back copies of plain values, so nothing a caller does to an answer reaches the
// game. The helpers below do the converting: an object becomes a box, a thing or a flight, and a
// list is read by count and index. No result is kept here, so two answers belong together only if
// no update ran between them.
gameView::box boxOf(const object& o) { return {o.x, o.y, o.width, o.height}; }

// A null pointer becomes a thing with `present` false and zeros elsewhere, so a block, the silo or
// the bomb can be asked for before it exists.
gameView::thing thingOf(const object* o) {
    if (!o) return {{0.0, 0.0, 0.0, 0.0}, false, false, false};
    return {boxOf(*o), true, o->alive, o->collidable};
}

// The cast is not checked at run time: the caller must name the class the list really holds, as
// enemyMissile and playerMissile do.
template <class missile>
gameView::flight flightOf(const object* o) {
    const missile& m = static_cast<const missile&>(*o);
    // The values fill `flight` by position, so they must keep the order of its fields; two doubles
    // swapped here would still compile.
    return {boxOf(m), m.speed,   m.topSpeed, m.acceleration, m.targetX, m.targetY,
            m.angle,  m.alive, m.collidable, reinterpret_cast<std::uintptr_t>(o)};
}

int countOf(const std::vector<object*>& list) { return static_cast<int>(list.size()); }
// No range check: `i` must lie from 0 to the count less one, and a negative one would turn into a
// huge index.
const object* at(const std::vector<object*>& list, int i) { return list[static_cast<size_t>(i)]; }

}  // namespace

// The order of the tests is the precedence: with both `paused` and `baseMode` set the answer is
// paused, not shop. Fighting is what remains when none of the five flags is set.
gameView::phase gameView::now() const {
    if (world.gameOver) return phase::over;
    if (world.paused) return phase::paused;
    if (world.baseMode) return phase::shop;
    if (world.waveIntro) return phase::waveIntro;
    if (world.waveCleared) return phase::waveCleared;
    return phase::fighting;
}

bool gameView::repairing() const { return world.repairMode; }

gameView::box gameView::buttonAt(button which) const {
    // The shop's windows in the order the world makes them; 0 is the panel behind them.
    const std::vector<window*>& shop = world.shopWindows;
    // The indexes run up to 7, so the list must already hold eight windows; a window inserted
    // earlier in it would shift each later button onto its neighbour's box.
    switch (which) {
        case button::leaveShop: return boxOf(*shop[1]);
        case button::acceleration: return boxOf(*shop[2]);
        case button::radius: return boxOf(*shop[3]);
        case button::leftCapacity: return boxOf(*shop[4]);
        case button::rightCapacity: return boxOf(*shop[5]);
        case button::repair: return boxOf(*shop[6]);
        case button::buyFlashBomb: return boxOf(*shop[7]);
        case button::openShop: return boxOf(*world.shopButton);
        case button::launchFlashBomb: return boxOf(*world.launchButton);
        case button::silo: return boxOf(*world.baseButton);
    }
    // Reached only by a value outside the enum, which gets the box of leaveShop.
    return boxOf(*shop[1]);
}

int gameView::wave() const { return world.wave; }
int gameView::money() const { return world.money; }
int gameView::nextBonusScore() const { return world.nextBonusScore; }
int gameView::bonusStep() const { return world.bonusStep; }
int gameView::enemiesPerWave() const { return world.enemiesPerWave; }
int gameView::leftMissiles() const { return world.leftMissiles; }
int gameView::rightMissiles() const { return world.rightMissiles; }
int gameView::leftCapacity() const { return world.leftCapacity; }
int gameView::rightCapacity() const { return world.rightCapacity; }
double gameView::shotAcceleration() const { return world.playerAccel; }
double gameView::shotTopSpeed() const { return world.playerTopSpeed; }
double gameView::blastRadius() const { return world.playerBlastRadius; }

double gameView::blastParticleWidth() const {
    BITMAP* ring = world.getBitmap(picture::blast);
    return ring ? ring->w : 0.0;
}

double gameView::blastParticleHeight() const {
    BITMAP* ring = world.getBitmap(picture::blast);
    return ring ? ring->h : 0.0;
}

int gameView::cityCount() const { return countOf(world.cities); }
gameView::thing gameView::city(int i) const { return thingOf(at(world.cities, i)); }
int gameView::turretCount() const { return countOf(world.turrets); }
gameView::thing gameView::turret(int i) const { return thingOf(at(world.turrets, i)); }
int gameView::turretBaseCount() const { return countOf(world.missleBases); }
gameView::thing gameView::turretBase(int i) const { return thingOf(at(world.missleBases, i)); }
gameView::thing gameView::leftBlock() const { return thingOf(world.leftBaseBlock); }
gameView::thing gameView::rightBlock() const { return thingOf(world.rightBaseBlock); }
gameView::thing gameView::silo() const { return thingOf(world.moamBaseObj); }

bool gameView::siloOpen() const {
    // The null test comes first, so a silo not yet made reads as closed.
    return world.moamBaseObj && static_cast<const moamBase*>(world.moamBaseObj)->open;
}

int gameView::flashBombsLeft() const { return world.moamCount; }

gameView::bomb gameView::flashBomb() const {
    // Casting a null pointer leaves it null, so the test can follow the cast.
    const moam* b = static_cast<const moam*>(world.moamObj);
    if (!b) return {thingOf(nullptr), false, false};
    return {thingOf(b), b->ready, b->launched};
}

int gameView::enemyMissileCount() const { return countOf(world.enemyMissles); }
gameView::flight gameView::enemyMissile(int i) const { return flightOf<enemyMissle>(at(world.enemyMissles, i)); }
int gameView::playerMissileCount() const { return countOf(world.playerMissles); }
gameView::flight gameView::playerMissile(int i) const {
    return flightOf<playerMissle>(at(world.playerMissles, i));
}

void gameView::playerBlasts(std::vector<blast>& out) const {
    out.clear();
    for (const object* e : world.effects) {
        // The type must be tested before the cast below, as the list holds other effects too.
        if (e->type != typePlayerBlast || !e->alive) continue;
        const explosionGroup& g = static_cast<const explosionGroup&>(*e);
        // Stays false for a blast without ring particles, and for one whose living particles are
        // all returning.
        bool spreading = false;
        // One particle still on its way out is enough: the rest need not be looked at.
        for (const particle* r : g.ringParticles)
            if (r->alive && !r->returning) {
                spreading = true;
                break;
            }
        out.push_back({g.x, g.y, g.radius, !g.ringParticles.empty(), spreading});
    }
}
