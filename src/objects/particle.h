// The smallest visible object: a coloured pixel or a translucent sprite that either
// stands still for a random while (smoke) or flies out to a point and back (explosions).
#ifndef KORVATH_PARTICLE_H
#define KORVATH_PARTICLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "objects/object.h"
#include "objects/ringTrail.h"
#include "support/gameRandom.h"

class particle : public object {
public:
    particle(int type, double x, double y, double targetX, double targetY, double topSpeed,
             double acceleration, int delay, double fadeStep, bool dieAtTarget,
             bool visibleWhileWaiting, bool collidable, BITMAP* sprite);

    // Particles come and go by the thousand: their memory is kept in a pool of its own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // While one exists, new particles are a blast's ring: made and released together, and
    // kept together in memory.
    class ringLane {
    public:
        ringLane();
        ~ringLane();
        ringLane(const ringLane&) = delete;
        ringLane& operator=(const ringLane&) = delete;
    };

    // Final, so that a blast walking its thousands of particles calls them directly.
    void draw(BITMAP* target) override final;  // always draws its three blender colours first
    void update() override final;
    void destroy() override;             // deletes itself
    void command(int code) override;

    // Takes its steps on `trail` (the blast's, shared with the ring particles that go the
    // same way: from the same start toward the same target, leaving at the same speed).
    void follow(ringTrail* trail) { this->trail = trail; }

    // What draw() reads comes first, so that it shares its cache lines with the position
    // and the sprite: drawing thousands of particles then touches two lines of each, not three.
    bool hasSprite;
    bool visibleWhileWaiting;
    bool stationary;
    bool returning;
    bool dieAtTarget;
    int waitCount;
    int delay;
    int colourTick;
    int lifetime = 0;
    int age = 0;
    double startX, startY;
    double targetX, targetY;

private:
    // One step toward (toX, toY) at the particle's speed, as stepToward takes it; once the
    // steps go back and forth between two points, they are known without taking them.
    bool step(double toX, double toY);

    // Where the last step started, and where it ended with what stepToward said; while
    // cycling, the end it is not at and the word of the step to each end.
    double lastFromX = 0, lastFromY = 0, otherX = 0, otherY = 0;
    bool movingThere = false, movingHere = false;
    bool steady = false;   // the last step was taken at a speed that no longer changes
    bool cycling = false;  // going back and forth between two known ends
    ringTrail* trail = nullptr;  // the way it shares with others, if it does
    int trailSteps = 0;          // the steps it has taken on it
};

// Whether two numbers are the same bit for bit (so a -0 is no 0).
inline bool sameBitsOf(double a, double b) {
    std::uint64_t p, q;
    std::memcpy(&p, &a, sizeof p);
    std::memcpy(&q, &b, sizeof q);
    return p == q;
}

// The update is defined here so that a blast walking its thousands of ring particles runs
// it in its own loop.
inline bool particle::step(double toX, double toY) {
    if (cycling) {
        // The two ends it goes between, and what the step to each said, in turn.
        std::swap(x, otherX);
        std::swap(y, otherY);
        std::swap(movingHere, movingThere);
        return movingHere;
    }
    const double fromX = x, fromY = y;
    const bool moving =
        trail ? trail->step(trailSteps++, x, y, toX, toY, speed) : stepToward(x, y, toX, toY, speed);
    // Only a speed that can no longer change makes a step repeat: it grows while below the
    // top speed, after the step.
    if (topSpeed > speed) {
        steady = false;
        return moving;
    }
    // Where the step before this one started, this one ended: the next step starts where that
    // one did, toward the same point at the same speed, so it ends where that one ended, and
    // so on, back and forth. (Compared bit for bit, so a -0 is no 0.)
    if (steady && sameBitsOf(x, lastFromX) && sameBitsOf(y, lastFromY)) {
        cycling = true;
        movingHere = moving;  // the other end and its step's word are the last step's
        return moving;
    }
    lastFromX = fromX;
    lastFromY = fromY;
    otherX = x;
    otherY = y;
    movingThere = moving;
    steady = true;
    return moving;
}

// Always in line: the blast's walks call it from several loops, and a call for each of
// thousands of particles an update costs more than the copies of it.
__attribute__((always_inline)) inline void particle::update() {
    if (stationary) {
        if (age == lifetime) {
            alive = false;
            return;
        }
        if (age < lifetime) age = age + 1;
    } else {
        if (!returning) {
            if (waitCount == delay && !step(targetX, targetY)) {
                // Arrived: rest at the target before heading back.
                returning = true;
                waitCount = 0;
                delay = 25;
                // What was learnt of the way out says nothing of the way back.
                cycling = false;
                steady = false;
            }
        } else {
            if (dieAtTarget) {
                alive = false;
                return;
            }
            // Back home the particle is dead, but it goes on stepping about its start (its
            // blast's ring collides until the whole ring goes).
            if (waitCount == delay && !step(startX, startY)) alive = false;
        }
        if (waitCount < delay) waitCount = waitCount + 1;
        // Also while waiting, so a late particle leaves at full speed.
        if (topSpeed > speed) speed = speed + acceleration;
    }
    if (colourTick <= 19) colourTick = colourTick + 1;
    if (colourTick == 20) {
        const int blue = gameRandom::next() % 255;
        const int green = gameRandom::next() % 255;
        const int red = gameRandom::next() % 255;
        colour = makecol(red, green, blue);
        colourTick = 0;
    }
}

#endif
