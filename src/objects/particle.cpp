// Smoke puffs, explosion ring particles and sparks: a pixel in changing colours or a
// translucent sprite that stands still for a while or flies out and back.
#include "objects/particle.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "objects/ringTrail.h"
#include "support/objectPool.h"
#include "support/gameRandom.h"
#include "support/translucentSprite.h"

namespace {
#ifndef __SANITIZE_ADDRESS__
// Room for the particles of a heavy wave (a full effects list and several thousand ring
// particles, about 1.5 MB) is made with the first particle. The pool is built in storage of
// this library's own and never destroyed, so a particle deleted during exit still has
// somewhere to go; its memory goes back when the last game is torn down, or at the latest
// when the plug-in is unloaded.
//
// A blast's ring particles are made together and released together, and the update and the
// drawing walk them in order by the thousand: taken in a lane of their own they lie side by
// side in memory, instead of scattered among the smoke puffs that come and go one at a time.
objectPool& pool() {
    alignas(objectPool) static unsigned char room[sizeof(objectPool)];
    static objectPool* p = new (room) objectPool(sizeof(particle), 8192);
    return *p;
}
constexpr int looseBlocks = 0, ringBlocks = 1;  // the lanes of the pool
#endif
int ringsBeingBuilt = 0;

}  // namespace

particle::ringLane::ringLane() { ++ringsBeingBuilt; }

particle::ringLane::~ringLane() { --ringsBeingBuilt; }

void* particle::operator new(std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer build allocates each particle on its own, so that it still sees every
    // use of a deleted one.
    return ::operator new(size);
#else
    // A derived class of another size (the tests count deletions that way) goes to
    // the C library.
    if (size != sizeof(particle)) return ::operator new(size);
    return pool().take(ringsBeingBuilt > 0 ? ringBlocks : looseBlocks);
#endif
}

void particle::operator delete(void* block, std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    (void)size;
    ::operator delete(block);
#else
    if (size != sizeof(particle))
        ::operator delete(block);
    else
        pool().give(block);
#endif
}

particle::particle(int type, double x, double y, double targetX, double targetY,
                   double topSpeed, double acceleration, int delay, double fadeStep,
                   bool dieAtTarget, bool visibleWhileWaiting, bool collidable,
                   BITMAP* sprite) {
    this->type = type;
    this->x = x;
    startX = x;
    this->y = y;
    startY = y;
    this->targetX = targetX;
    this->targetY = targetY;
    // Only an exact match makes a smoke puff; a target a hair away still flies.
    if (targetX == x && targetY == y) {
        stationary = true;
        lifetime = gameRandom::next() % 200;
        age = 0;
    } else {
        stationary = false;
    }
    this->topSpeed = topSpeed;
    this->acceleration = acceleration;
    if (sprite) {
        hasSprite = true;
        width = sprite->w;
        height = sprite->h;
    } else {
        hasSprite = false;
    }
    this->sprite = sprite;
    returning = false;
    this->dieAtTarget = dieAtTarget;
    this->visibleWhileWaiting = visibleWhileWaiting;
    this->collidable = collidable;
    waitCount = 0;
    this->delay = delay;
    this->fadeStep = fadeStep;
    // The translucency is drawn once and kept for the particle's whole life.
    alpha = gameRandom::next() % 100;
    colourTick = 0;
    points = 0;
}

void particle::draw(BITMAP* target) {
    // The blender's colours are drawn before anything else, dead or alive: the rand()
    // stream of every recorded game counts these three calls. Only a sprite is drawn with
    // them; nothing else in the game draws translucently.
    const int blue = gameRandom::next() % 255;
    const int green = gameRandom::next() % 255;
    const int red = gameRandom::next() % 255;
    if (!alive) return;
    if (waitCount != delay && !visibleWhileWaiting) return;
    if (hasSprite) {
        translucentSprite::draw(target, sprite, static_cast<int>(x), static_cast<int>(y), red,
                                green, blue, static_cast<int>(alpha));
    } else {
        putpixel(target, static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void particle::destroy() { delete this; }

void particle::command(int) {}
