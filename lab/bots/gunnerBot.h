// A competent player: shoots down the enemy missiles that will hit a city or a turret soonest,
// leading each shot by the flight time of its own accelerating missile, from the turret that
// gets there first; leaves missiles that will miss, and those a blast already covers; shops
// whenever it has money (repairs first, then acceleration, radius, capacity and flash bombs);
// raises and launches a flash bomb when the sky is full of threats.
#ifndef KORVATH_LAB_GUNNERBOT_H
#define KORVATH_LAB_GUNNERBOT_H

#include <vector>

#include "bot.h"
#include "enemyCourse.h"
#include "shotTable.h"

class gunnerBot : public bot {
public:
    gunnerBot() = default;
    const char* name() const override { return "gunner"; }
    mouseState decide(const gameView& game) override;

    // What the shop should sell next, in the order the bot wants things.
    enum class purchase { none, repairBase, repairCity, acceleration, radius, leftCapacity, rightCapacity, flashBomb };
    static purchase nextPurchase(const gameView& game, int& which);

private:
    struct threat {
        enemyCourse course;
        int impact;   // updates until it hits what it is heading for
    };
    struct blastZone {
        double x, y;   // centre of the particles' rectangles at the burst
        double radius;
        int from, to;  // updates from now during which it can still catch a missile
    };

    mouseState press(int x, int y, int buttons);
    mouseState shop(const gameView& game);
    mouseState pressCentre(const gameView::box& o);
    void findThreats(const gameView& game);
    void findBlasts(const gameView& game);
    bool covered(const threat& t) const;
    bool aimAt(const gameView& game, const threat& t, mouseState& shot);
    bool flashBombPays(const gameView& game) const;

    mouseState last;
    bool held = false;
    int shopPresses = 0;
    shotTable shots;
    std::vector<threat> threats;
    std::vector<blastZone> blasts;
    // Kept between updates so that a look at the sky allocates nothing once warmed up.
    std::vector<enemyCourse::box> stoppers, targets;
    std::vector<gameView::blast> bursting;
    double particleWidth = 0.0, particleHeight = 0.0;
};

#endif
