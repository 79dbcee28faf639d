// What a lab player or watcher may see of a running game, read-only and in plain values: the
// phase, the money and the arsenal, the ground's things, the missiles, the blasts and the shop's
// buttons. Only gameView.cpp knows how the game keeps them, so a change inside the game
// changes that one file and never a bot.
#ifndef KORVATH_LAB_GAMEVIEW_H
#define KORVATH_LAB_GAMEVIEW_H

#include <cstdint>
#include <vector>

class gameWorld;

class gameView {
public:
    // A live view: every question reads the game as it is now, between two of its updates.
    explicit gameView(const gameWorld& world) : world(world) {}

    // Where the game is. Where two hold at once, the first of this list wins: a game over
    // before a pause, a pause before the shop, the shop before a wave's intro or tally.
    enum class phase { over, paused, shop, waveIntro, waveCleared, fighting };
    phase now() const;
    // In the shop, a press on a city or a turret's base rebuilds it.
    bool repairing() const;

    // A rectangle on the 640x480 screen, its top-left corner and size.
    struct box {
        double x, y, width, height;
    };
    // A city, a turret, a turret's base, a base block, the silo. `present` is false for one the
    // game has not made, and then nothing else of it means anything.
    struct thing {
        box at;
        bool present, alive, collidable;
    };
    // A missile in flight, the enemy's or one of ours.
    struct flight {
        box at;
        double speed, topSpeed, acceleration;
        double targetX, targetY;
        int angle;  // Allegro fixed point, 256 units to the circle, 0 = up
        bool alive, collidable;
        // Tells this missile from the others now in flight; one made later may reuse it.
        std::uintptr_t identity;
    };
    // One of our missiles' blasts: its centre's particle corner and its radius.
    struct blast {
        double x, y, radius;
        bool ringed;     // it has a ring of particles (a blast that hits)
        bool spreading;  // some ring particle still flies outward
    };
    // The flash bomb on its pad or in the air.
    struct bomb {
        thing body;
        bool ready, launched;
    };
    // The buttons a player presses: the shop's and those of the play screen's bottom line.
    enum class button { leaveShop, acceleration, radius, leftCapacity, rightCapacity, repair, buyFlashBomb,
                        openShop, launchFlashBomb, silo };
    box buttonAt(button which) const;

    int wave() const;
    int money() const;
    // The score at which the next bonus dollar comes, and how far apart they are.
    int nextBonusScore() const;
    int bonusStep() const;
    int enemiesPerWave() const;
    // Missiles each turret has ready, and the most it holds.
    int leftMissiles() const;
    int rightMissiles() const;
    int leftCapacity() const;
    int rightCapacity() const;
    // How our missiles fly and how wide they burst.
    double shotAcceleration() const;
    double shotTopSpeed() const;
    double blastRadius() const;
    // The size of one particle of a blast's ring (0 by 0 while its picture is missing).
    double blastParticleWidth() const;
    double blastParticleHeight() const;

    int cityCount() const;
    thing city(int i) const;
    int turretCount() const;
    thing turret(int i) const;
    // The bases under the turrets, which the shop repairs.
    int turretBaseCount() const;
    thing turretBase(int i) const;
    thing leftBlock() const;
    thing rightBlock() const;
    thing silo() const;
    bool siloOpen() const;
    // Flash bombs bought and not yet used, and the one on the pad or in the air.
    int flashBombsLeft() const;
    bomb flashBomb() const;

    // Missiles in the game's own order: those that stay keep their places, new ones come last.
    int enemyMissileCount() const;
    flight enemyMissile(int i) const;
    int playerMissileCount() const;
    flight playerMissile(int i) const;
    // Our blasts now in the sky, into `out` (emptied first).
    void playerBlasts(std::vector<blast>& out) const;

private:
    const gameWorld& world;
};

#endif
