// The smallest visible object: a coloured pixel or a translucent sprite that either
// stands still for a random while (smoke) or flies out to a point and back (explosions).
#ifndef KORVATH_PARTICLE_H
#define KORVATH_PARTICLE_H

#include <cstddef>

#include "objects/object.h"

class ringTrail;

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

#endif
