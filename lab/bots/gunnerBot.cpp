// The gunner's decisions, one mouse state per update: shop, flash bomb, or the next shot.
#include "gunnerBot.h"

#include <algorithm>
#include <cmath>

#include "objects/explosionGroup.h"
#include "objects/moam.h"
#include "objects/moamBase.h"
#include "objects/object.h"
#include "objects/particle.h"
#include "objects/playerMissle.h"
#include "play/objectTypes.h"
#include "screens/window.h"
#include "world/gameWorld.h"
#include "world/datafileIndex.h"

namespace {

// The shop's own limits: its buttons grey out at these.
const double accelLimit = 0.21;
const double radiusLimit = 40.0;
// Shots burst no lower than this: below it a missile on its way could clip a city.
const double lowestBurst = 400.0;
// A blast reaches this far beyond its radius (the particles' own size and a margin).
const double blastReach = 8.0;
// Share of a blast's radius within which a missile counts as surely caught.
const double sureShare = 0.7;
// Shop visits longer than this many presses give up (a safety net, never expected).
const int shopPressLimit = 60;

enemyCourse::box boxOf(const object& o) { return {o.x, o.y, o.x + o.width, o.y + o.height}; }

// Distance from a point to a rectangle (0 inside).
double distanceTo(const object& o, double x, double y) {
    double cx = std::max(o.x, std::min(x, o.x + o.width));
    double cy = std::max(o.y, std::min(y, o.y + o.height));
    return std::hypot(x - cx, y - cy);
}

}  // namespace

mouseState gunnerBot::press(int x, int y, int buttons) {
    last.x = x;
    last.y = y;
    last.buttons = buttons;
    held = buttons != 0;
    return last;
}

mouseState gunnerBot::pressCentre(const object& o) {
    return press(static_cast<int>(o.x + o.width / 2), static_cast<int>(o.y + o.height / 2), 1);
}

gunnerBot::purchase gunnerBot::nextPurchase(const gameWorld& world, int& which) {
    which = -1;
    if (world.money <= 0) return purchase::none;
    for (size_t i = 0; i < world.missleBases.size(); ++i)
        if (!world.missleBases[i]->alive) {
            which = static_cast<int>(i);
            return purchase::repairBase;
        }
    for (size_t i = 0; i < world.cities.size(); ++i)
        if (!world.cities[i]->alive) {
            which = static_cast<int>(i);
            return purchase::repairCity;
        }
    bool accelOpen = world.playerAccel < accelLimit;
    bool radiusOpen = world.playerBlastRadius < radiusLimit;
    purchase smallerSide =
        world.leftCapacity <= world.rightCapacity ? purchase::leftCapacity : purchase::rightCapacity;
    if (accelOpen && world.playerAccel < 0.105) return purchase::acceleration;
    if (radiusOpen && world.playerBlastRadius < 30.0) return purchase::radius;
    // Enough missiles for the next wave's launches, with a margin for splits and misses.
    if (world.leftCapacity + world.rightCapacity < world.enemiesPerWave + 6) return smallerSide;
    if (world.moamCount == 0 && world.wave >= 4) return purchase::flashBomb;
    if (accelOpen) return purchase::acceleration;
    if (radiusOpen) return purchase::radius;
    return smallerSide;
}

mouseState gunnerBot::shop(const gameWorld& world) {
    const std::vector<window*>& w = world.shopWindows;
    int which = -1;
    purchase next = ++shopPresses > shopPressLimit ? purchase::none : nextPurchase(world, which);
    switch (next) {
        case purchase::none:
            // Leave repair mode first, so that nothing is left half-chosen.
            if (world.repairMode && world.money > 0) return pressCentre(*w[6]);
            shopPresses = 0;
            return pressCentre(*w[1]);
        case purchase::repairBase:
            if (!world.repairMode) return pressCentre(*w[6]);
            return pressCentre(*world.missleBases[which]);
        case purchase::repairCity:
            if (!world.repairMode) return pressCentre(*w[6]);
            return pressCentre(*world.cities[which]);
        case purchase::acceleration: return pressCentre(*w[2]);
        case purchase::radius: return pressCentre(*w[3]);
        case purchase::leftCapacity: return pressCentre(*w[4]);
        case purchase::rightCapacity: return pressCentre(*w[5]);
        case purchase::flashBomb: return pressCentre(*w[7]);
    }
    return pressCentre(*w[1]);
}

void gunnerBot::findThreats(const gameWorld& world) {
    threats.clear();
    // What stops a missile without loss, and what it must not reach.
    std::vector<const object*> stoppers = {world.leftBaseBlock, world.rightBaseBlock};
    if (world.moamBaseObj->collidable) stoppers.push_back(world.moamBaseObj);
    std::vector<const object*> targets;
    for (const object* t : world.turrets)
        if (t->alive && t->collidable) targets.push_back(t);
    for (const object* c : world.cities)
        if (c->alive && c->collidable) targets.push_back(c);
    const moam* bomb = static_cast<const moam*>(world.moamObj);
    if (world.moamCount > 0 && bomb && bomb->alive && bomb->ready && !bomb->launched &&
        static_cast<const moamBase*>(world.moamBaseObj)->open)
        targets.push_back(bomb);

    for (const object* m : world.enemyMissles) {
        if (!m->alive || !m->collidable) continue;
        enemyCourse course(*m);
        int stopped = 1 << 30;
        for (const object* s : stoppers) {
            int k = course.updatesToTouch(boxOf(*s));
            if (k >= 0) stopped = std::min(stopped, k);
        }
        int impact = 1 << 30;
        for (const object* t : targets) {
            int k = course.updatesToTouch(boxOf(*t));
            if (k >= 0) impact = std::min(impact, k);
        }
        if (impact < stopped) threats.push_back({m, course, impact});
    }
    std::sort(threats.begin(), threats.end(), [](const threat& a, const threat& b) { return a.impact < b.impact; });
}

void gunnerBot::findBlasts(const gameWorld& world) {
    blasts.clear();
    double radius = world.playerBlastRadius;
    for (const object* p : world.playerMissles) {
        if (!p->alive) continue;
        const playerMissle& m = static_cast<const playerMissle&>(*p);
        double bx, by;
        int n = shotTable::burstInFlight(m.x, m.y, m.speed, m.acceleration, m.topSpeed, m.targetX, m.targetY, bx, by);
        blasts.push_back({bx + particleWidth / 2, by + particleHeight / 2, radius, n,
                          n + static_cast<int>(radius / 0.6) + 60});
    }
    for (const object* e : world.effects) {
        if (e->type != typePlayerBlast || !e->alive) continue;
        const explosionGroup& g = static_cast<const explosionGroup&>(*e);
        if (g.ringParticles.empty()) continue;
        // Still reaching out, or on the way back: either way its ring sweeps the disc.
        bool out = false;
        for (const auto* r : g.ringParticles)
            if (r->alive && !r->returning) out = true;
        int left = out ? static_cast<int>(g.radius / 0.6) + 40 : 30;
        blasts.push_back({g.x + particleWidth / 2, g.y + particleHeight / 2, g.radius, 0, left});
    }
}

bool gunnerBot::covered(const threat& t) const {
    double cx = t.course.width / 2, cy = t.course.height / 2;
    for (const blastZone& b : blasts) {
        int last = std::min(b.to, t.impact);
        for (int k = b.from; k <= last; k += 3) {
            double d = std::hypot(t.course.xAfter(k) + cx - b.x, t.course.yAfter(k) + cy - b.y);
            if (d <= b.radius * sureShare) return true;
        }
    }
    return false;
}

bool gunnerBot::aimAt(const gameWorld& world, const threat& t, mouseState& shot) {
    // Where each turret's missile starts.
    struct gun {
        int button;
        double x, y;
        bool ready;
    } guns[2] = {
        {1, world.turrets[0]->x + 6, world.turrets[0]->y + 12, world.turrets[0]->alive && world.leftMissiles > 0},
        {2, world.turrets[1]->x + 6, world.turrets[1]->y + 12, world.turrets[1]->alive && world.rightMissiles > 0},
    };
    if (!guns[0].ready && !guns[1].ready) return false;
    double offX = (t.course.width - particleWidth) / 2, offY = (t.course.height - particleHeight) / 2;
    double radius = world.playerBlastRadius;
    for (int k = 1; k <= t.impact; ++k) {
        double bx = t.course.xAfter(k) + offX, by = t.course.yAfter(k) + offY;
        if (by > lowestBurst) return false;  // only lower from here on
        if (by < 2.0 || bx < 0.0 || bx > 639.0) continue;
        // Our own blast must not reach a turret of ours.
        bool safe = true;
        for (const object* turret : world.turrets)
            if (turret->alive && distanceTo(*turret, bx + particleWidth / 2, by + particleHeight / 2) <= radius + blastReach)
                safe = false;
        if (!safe) continue;
        int best = -1, bestN = 1 << 30;
        for (int g = 0; g < 2; ++g) {
            if (!guns[g].ready) continue;
            double px, py;
            int n = shots.burst(guns[g].x, guns[g].y, bx, by, px, py);
            if (n <= k && n < bestN) {
                best = g;
                bestN = n;
            }
        }
        if (best < 0) continue;
        shot.x = static_cast<int>(std::lround(bx));
        shot.y = static_cast<int>(std::lround(by));
        shot.buttons = guns[best].button;
        return true;
    }
    return false;
}

bool gunnerBot::flashBombPays(const gameWorld& world) const {
    int open = 0;
    for (const threat& t : threats)
        if (!covered(t)) ++open;
    int missiles = (world.turrets[0]->alive ? world.leftMissiles : 0) + (world.turrets[1]->alive ? world.rightMissiles : 0);
    // A bomb costs one dollar, a city a hundred points a wave: worth it once several threats
    // are beyond what the next few shots can handle.
    int inAir = static_cast<int>(world.enemyMissles.size());
    return open >= 4 || (open >= 2 && (missiles < open || inAir >= 10));
}

mouseState gunnerBot::decide(const gameWorld& world) {
    // A press lasts one update; the game counts a click when the button goes down.
    if (held) return press(last.x, last.y, 0);
    if (world.gameOver || world.paused) return last;
    if (world.baseMode) return shop(world);
    shopPresses = 0;
    if (world.waveIntro || world.waveCleared) return last;

    if (particleWidth == 0.0) {
        BITMAP* ring = world.getBitmap(picture::blast);
        particleWidth = ring ? ring->w : 0.0;
        particleHeight = ring ? ring->h : 0.0;
    }
    int which;
    if (nextPurchase(world, which) != purchase::none) return pressCentre(*world.shopButton);

    findThreats(world);
    findBlasts(world);

    const moam* bomb = static_cast<const moam*>(world.moamObj);
    bool siloOpen = static_cast<const moamBase*>(world.moamBaseObj)->open;
    if (world.moamCount > 0 && bomb) {
        bool waiting = bomb->ready && !bomb->launched;
        if (waiting && flashBombPays(world)) return pressCentre(siloOpen ? *world.launchButton : *world.baseButton);
        // An open silo with a bomb on the pad is a target; shut it whenever the bomb is not going.
        if (siloOpen && !(waiting && flashBombPays(world))) return pressCentre(*world.baseButton);
    } else if (siloOpen) {
        return pressCentre(*world.baseButton);
    }

    shots.prepare(world.playerAccel, world.playerTopSpeed);
    for (const threat& t : threats) {
        if (covered(t)) continue;
        mouseState shot;
        if (aimAt(world, t, shot)) return press(shot.x, shot.y, shot.buttons);
    }
    return press(last.x, last.y, 0);
}
