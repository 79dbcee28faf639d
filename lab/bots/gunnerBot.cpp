// The gunner's decisions, one mouse state per update: shop, flash bomb, or the next shot.
#include "gunnerBot.h"

#include <algorithm>
#include <cmath>

#include "gameView.h"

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

enemyCourse::box boxOf(const gameView::box& o) { return {o.x, o.y, o.x + o.width, o.y + o.height}; }

// Distance from a point to a rectangle (0 inside).
double distanceTo(const gameView::box& o, double x, double y) {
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

mouseState gunnerBot::pressCentre(const gameView::box& o) {
    return press(static_cast<int>(o.x + o.width / 2), static_cast<int>(o.y + o.height / 2), 1);
}

gunnerBot::purchase gunnerBot::nextPurchase(const gameView& game, int& which) {
    which = -1;
    if (game.money() <= 0) return purchase::none;
    for (int i = 0; i < game.turretBaseCount(); ++i)
        if (!game.turretBase(i).alive) {
            which = i;
            return purchase::repairBase;
        }
    for (int i = 0; i < game.cityCount(); ++i)
        if (!game.city(i).alive) {
            which = i;
            return purchase::repairCity;
        }
    bool accelOpen = game.shotAcceleration() < accelLimit;
    bool radiusOpen = game.blastRadius() < radiusLimit;
    purchase smallerSide =
        game.leftCapacity() <= game.rightCapacity() ? purchase::leftCapacity : purchase::rightCapacity;
    if (accelOpen && game.shotAcceleration() < 0.105) return purchase::acceleration;
    if (radiusOpen && game.blastRadius() < 30.0) return purchase::radius;
    // Enough missiles for the next wave's launches, with a margin for splits and misses.
    if (game.leftCapacity() + game.rightCapacity() < game.enemiesPerWave() + 6) return smallerSide;
    if (game.flashBombsLeft() == 0 && game.wave() >= 4) return purchase::flashBomb;
    if (accelOpen) return purchase::acceleration;
    if (radiusOpen) return purchase::radius;
    return smallerSide;
}

mouseState gunnerBot::shop(const gameView& game) {
    using button = gameView::button;
    int which = -1;
    purchase next = ++shopPresses > shopPressLimit ? purchase::none : nextPurchase(game, which);
    switch (next) {
        case purchase::none:
            // Leave repair mode first, so that nothing is left half-chosen.
            if (game.repairing() && game.money() > 0) return pressCentre(game.buttonAt(button::repair));
            shopPresses = 0;
            return pressCentre(game.buttonAt(button::leaveShop));
        case purchase::repairBase:
            if (!game.repairing()) return pressCentre(game.buttonAt(button::repair));
            return pressCentre(game.turretBase(which).at);
        case purchase::repairCity:
            if (!game.repairing()) return pressCentre(game.buttonAt(button::repair));
            return pressCentre(game.city(which).at);
        case purchase::acceleration: return pressCentre(game.buttonAt(button::acceleration));
        case purchase::radius: return pressCentre(game.buttonAt(button::radius));
        case purchase::leftCapacity: return pressCentre(game.buttonAt(button::leftCapacity));
        case purchase::rightCapacity: return pressCentre(game.buttonAt(button::rightCapacity));
        case purchase::flashBomb: return pressCentre(game.buttonAt(button::buyFlashBomb));
    }
    return pressCentre(game.buttonAt(button::leaveShop));
}

void gunnerBot::findThreats(const gameView& game) {
    threats.clear();
    // What stops a missile without loss, and what it must not reach.
    stoppers.assign({boxOf(game.leftBlock().at), boxOf(game.rightBlock().at)});
    gameView::thing silo = game.silo();
    if (silo.collidable) stoppers.push_back(boxOf(silo.at));
    targets.clear();
    for (int i = 0; i < game.turretCount(); ++i) {
        gameView::thing t = game.turret(i);
        if (t.alive && t.collidable) targets.push_back(boxOf(t.at));
    }
    for (int i = 0; i < game.cityCount(); ++i) {
        gameView::thing c = game.city(i);
        if (c.alive && c.collidable) targets.push_back(boxOf(c.at));
    }
    gameView::bomb bomb = game.flashBomb();
    if (game.flashBombsLeft() > 0 && bomb.body.present && bomb.body.alive && bomb.ready && !bomb.launched &&
        game.siloOpen())
        targets.push_back(boxOf(bomb.body.at));

    for (int i = 0; i < game.enemyMissileCount(); ++i) {
        gameView::flight m = game.enemyMissile(i);
        if (!m.alive || !m.collidable) continue;
        enemyCourse course(m);
        int stopped = 1 << 30;
        for (const enemyCourse::box& s : stoppers) {
            int k = course.updatesToTouch(s);
            if (k >= 0) stopped = std::min(stopped, k);
        }
        int impact = 1 << 30;
        for (const enemyCourse::box& t : targets) {
            int k = course.updatesToTouch(t);
            if (k >= 0) impact = std::min(impact, k);
        }
        if (impact < stopped) threats.push_back({course, impact});
    }
    std::sort(threats.begin(), threats.end(), [](const threat& a, const threat& b) { return a.impact < b.impact; });
}

void gunnerBot::findBlasts(const gameView& game) {
    blasts.clear();
    double radius = game.blastRadius();
    for (int i = 0; i < game.playerMissileCount(); ++i) {
        gameView::flight m = game.playerMissile(i);
        if (!m.alive) continue;
        double bx, by;
        int n = shotTable::burstInFlight(m.at.x, m.at.y, m.speed, m.acceleration, m.topSpeed, m.targetX, m.targetY,
                                         bx, by);
        blasts.push_back({bx + particleWidth / 2, by + particleHeight / 2, radius, n,
                          n + static_cast<int>(radius / 0.6) + 60});
    }
    game.playerBlasts(bursting);
    for (const gameView::blast& g : bursting) {
        if (!g.ringed) continue;
        // Still reaching out, or on the way back: either way its ring sweeps the disc.
        int left = g.spreading ? static_cast<int>(g.radius / 0.6) + 40 : 30;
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

bool gunnerBot::aimAt(const gameView& game, const threat& t, mouseState& shot) {
    // Where each turret's missile starts.
    gameView::thing left = game.turret(0), right = game.turret(1);
    struct gun {
        int button;
        double x, y;
        bool ready;
    } guns[2] = {
        {1, left.at.x + 6, left.at.y + 12, left.alive && game.leftMissiles() > 0},
        {2, right.at.x + 6, right.at.y + 12, right.alive && game.rightMissiles() > 0},
    };
    if (!guns[0].ready && !guns[1].ready) return false;
    double offX = (t.course.width - particleWidth) / 2, offY = (t.course.height - particleHeight) / 2;
    double radius = game.blastRadius();
    for (int k = 1; k <= t.impact; ++k) {
        double bx = t.course.xAfter(k) + offX, by = t.course.yAfter(k) + offY;
        if (by > lowestBurst) return false;  // only lower from here on
        if (by < 2.0 || bx < 0.0 || bx > 639.0) continue;
        // Our own blast must not reach a turret of ours.
        bool safe = true;
        for (int i = 0; i < game.turretCount(); ++i) {
            gameView::thing turret = game.turret(i);
            if (turret.alive && distanceTo(turret.at, bx + particleWidth / 2, by + particleHeight / 2) <= radius + blastReach)
                safe = false;
        }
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

bool gunnerBot::flashBombPays(const gameView& game) const {
    int open = 0;
    for (const threat& t : threats)
        if (!covered(t)) ++open;
    int missiles = (game.turret(0).alive ? game.leftMissiles() : 0) + (game.turret(1).alive ? game.rightMissiles() : 0);
    // A bomb costs one dollar, a city a hundred points a wave: worth it once several threats
    // are beyond what the next few shots can handle.
    int inAir = game.enemyMissileCount();
    return open >= 4 || (open >= 2 && (missiles < open || inAir >= 10));
}

mouseState gunnerBot::decide(const gameView& game) {
    using button = gameView::button;
    // A press lasts one update; the game counts a click when the button goes down.
    if (held) return press(last.x, last.y, 0);
    gameView::phase phase = game.now();
    if (phase == gameView::phase::over || phase == gameView::phase::paused) return last;
    if (phase == gameView::phase::shop) return shop(game);
    shopPresses = 0;
    if (phase != gameView::phase::fighting) return last;

    if (particleWidth == 0.0) {
        particleWidth = game.blastParticleWidth();
        particleHeight = game.blastParticleHeight();
    }
    int which;
    if (nextPurchase(game, which) != purchase::none) return pressCentre(game.buttonAt(button::openShop));

    findThreats(game);
    findBlasts(game);

    gameView::bomb bomb = game.flashBomb();
    bool siloOpen = game.siloOpen();
    if (game.flashBombsLeft() > 0 && bomb.body.present) {
        bool waiting = bomb.ready && !bomb.launched;
        if (waiting && flashBombPays(game))
            return pressCentre(game.buttonAt(siloOpen ? button::launchFlashBomb : button::silo));
        // An open silo with a bomb on the pad is a target; shut it whenever the bomb is not going.
        if (siloOpen && !(waiting && flashBombPays(game))) return pressCentre(game.buttonAt(button::silo));
    } else if (siloOpen) {
        return pressCentre(game.buttonAt(button::silo));
    }

    shots.prepare(game.shotAcceleration(), game.shotTopSpeed());
    for (const threat& t : threats) {
        if (covered(t)) continue;
        mouseState shot;
        if (aimAt(game, t, shot)) return press(shot.x, shot.y, shot.buttons);
    }
    return press(last.x, last.y, 0);
}
