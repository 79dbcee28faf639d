// One explosion: a ring of particles flying out to a circle and back, throwing sparks;
// its collision area is wherever its ring particles are.
#include "objects/explosionGroup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/objectPool.h"
#include "objects/particle.h"
#include "support/gameRandom.h"
#include "objects/effectsLoad.h"

namespace {
// Side of a cell of the hit index, in pixels: a missile's test then looks at a few cells.
constexpr double hitCell = 16.0;
// Below this many ring particles a plain scan costs no more than building the index.
constexpr std::size_t smallestIndexed = 32;

#ifndef __SANITIZE_ADDRESS__
// Room for the blasts of a heavy wave is made with the first one. Built in storage of this
// library's own and never destroyed, so a group deleted during exit still has somewhere to
// go; its memory goes back as the particles' does (see particle.cpp).
objectPool& pool() {
    alignas(objectPool) static unsigned char room[sizeof(objectPool)];
    static objectPool* p = new (room) objectPool(sizeof(explosionGroup), 256);
    return *p;
}
#endif
}  // namespace

void* explosionGroup::operator new(std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer build allocates each group on its own, so that it still sees every use
    // of a deleted one.
    return ::operator new(size);
#else
    // A derived class of another size (the tests count deletions that way) goes to
    // the C library.
    if (size != sizeof(explosionGroup)) return ::operator new(size);
    return pool().take();
#endif
}

void explosionGroup::operator delete(void* block, std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    (void)size;
    ::operator delete(block);
#else
    if (size != sizeof(explosionGroup))
        ::operator delete(block);
    else
        pool().give(block);
#endif
}

explosionGroup::explosionGroup(int type, double x, double y, double topSpeed,
                               double acceleration, double radius, bool collidable,
                               BITMAP* sprite)
    : ringCells(hitCell) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->radius = radius;
    this->topSpeed = topSpeed;
    this->acceleration = acceleration;
    this->sprite = sprite;
    circleOutline(x, y, radius, outline);
    this->collidable = collidable;
    points = 0;

    // 1.25 particles per point on average; half again covers almost every group
    // without a reallocation while the big ones are built.
    ringParticles.reserve(outline.size() + outline.size() / 2);
    // The speed a particle of each delay leaves at: it grows on every update of the wait,
    // from rest, as the particle's update grows it.
    std::vector<double> leaving(5);
    for (int k = 0; k < 5; ++k) {
        double speed = 0.0;
        for (int u = 0; u < 15 * k; ++u)
            if (topSpeed > speed) speed = speed + acceleration;
        leaving[static_cast<std::size_t>(k)] = speed;
    }
    std::vector<double> leavingOf;  // for each ring particle
    leavingOf.reserve(ringParticles.capacity());
    particle::ringLane ring;
    for (const point& p : outline) {
        for (int k = 0; k < 5; ++k) {
            // Drawn for every slot, also when the middle slots are switched off, so the
            // rand() stream does not depend on the effects load.
            const bool chosen = gameRandom::next() % 4 == 3;
            if (!chosen) continue;
            if (k >= 1 && k <= 3 && effectsFull) continue;
            ringParticles.push_back(new particle(
                static_cast<int>(ringParticles.size()), x, y, p.x, p.y, topSpeed, acceleration,
                15 * k, 5.0, false, false, collidable, sprite));
            leavingOf.push_back(leaving[static_cast<std::size_t>(k)]);
        }
    }
    trails.share(ringParticles, leavingOf);
    byDelay = ringParticles;
    std::stable_sort(byDelay.begin(), byDelay.end(),
                     [](const particle* a, const particle* b) { return a->delay < b->delay; });
}

explosionGroup::~explosionGroup() {
    for (particle* p : ringParticles) delete p;
    for (particle* p : smokeParticles) delete p;
}

bool explosionGroup::overlaps(object* other) {
    // Dead ring particles still count where they stopped, until the list is released.
    if (!indexed) {
        for (const particle* p : ringParticles) {
            // A particle's own test is the plain rectangle test (it has no other).
            if (rectanglesTouch(*p, *other)) return true;
        }
        return false;
    }
    // No particle touches an object that cannot be hit.
    if (!other->collidable) return false;
    // A particle at (px, py) can touch `other` only if px lies in [other->x - its width,
    // other->x + other->width], and the same for y; one pixel more each way covers every
    // rounding of those sums. Every particle whose cell meets that range is tested.
    const double left = other->x - widest - 1.0, right = other->x + other->width + 1.0;
    const double top = other->y - tallest - 1.0, bottom = other->y + other->height + 1.0;
    // Most blasts have nothing within reach: the particles are sorted only for one that has.
    if (!ringCells.filled()) {
        if (!ringCells.reaches(left, top, right, bottom)) return false;
        ringCells.fill(ringParticles.size(), [this](std::size_t i) {
            const particle* p = ringParticles[i];
            return hitGrid::spot{p->x, p->y};
        });
    }
    return ringCells.anyNear(left, top, right, bottom, [this, other](int i) {
        return rectanglesTouch(*ringParticles[static_cast<std::size_t>(i)], *other);
    });
}

void explosionGroup::indexForHits() {
    indexed = false;
    const std::size_t n = ringParticles.size();
    const bool fresh = coverFresh;
    coverFresh = false;
    if (n < smallestIndexed) return;
    double x0, y0, x1, y1;
    if (fresh) {
        x0 = coverLeft, y0 = coverTop, x1 = coverRight, y1 = coverBottom;
        widest = coverWidest, tallest = coverTallest;
    } else {
        x0 = ringParticles[0]->x, y0 = ringParticles[0]->y, x1 = x0, y1 = y0;
        widest = tallest = 0.0;
        for (const particle* p : ringParticles) {
            x0 = std::min(x0, p->x);
            x1 = std::max(x1, p->x);
            y0 = std::min(y0, p->y);
            y1 = std::max(y1, p->y);
            widest = std::max(widest, p->width);
            tallest = std::max(tallest, p->height);
        }
    }
    ringCells.cover(x0, y0, x1, y1);
    indexed = true;
}

namespace {
// Particles are visited by the thousand and each spans several cache lines: asking for the
// ones a few places ahead keeps the walk from waiting on memory at every step.
inline void prefetchAhead(const std::vector<particle*>& list, std::size_t i) {
    constexpr std::size_t ahead = 6;
    if (i + ahead < list.size()) prefetchObject(list[i + ahead]);
}

// Whether the update of any of `list` draws random numbers: a particle's colour changes when
// its tick is at 19 or more.
bool colourChangeAmong(const std::vector<particle*>& list) {
    for (const particle* r : list)
        if (r->colourTick >= 19) return true;
    return false;
}
}  // namespace

void explosionGroup::draw(BITMAP* target) {
    for (std::size_t i = 0; i < smokeParticles.size(); ++i) {
        prefetchAhead(smokeParticles, i);
        smokeParticles[i]->draw(target);
    }
    for (std::size_t i = 0; i < ringParticles.size(); ++i) {
        prefetchAhead(ringParticles, i);
        ringParticles[i]->draw(target);
    }
}

void explosionGroup::throwSparks(const particle& r) {
    if (gameRandom::next() % 500 == 499 && !effectsFull) throwDriftingSpark(r);
    if (gameRandom::next() % 500 == 499 && !effectsFull) throwFallingSpark(r);
}

void explosionGroup::throwDriftingSpark(const particle& r) {
    // Thrown sideways and downward from near the particle.
    int side = gameRandom::next() % 2;
    int d = gameRandom::next() % 40;
    const double targetY = side == 0 ? r.y + 20 + d : r.y + 20 - d;
    side = gameRandom::next() % 2;
    d = gameRandom::next() % 40;
    const double targetX = side == 0 ? r.x + 5 + d : r.x + 5 - d;
    smokeParticles.push_back(new particle(static_cast<int>(smokeParticles.size()), r.x + 5, r.y + 5, targetX,
                                          targetY, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
}

void explosionGroup::throwFallingSpark(const particle& r) {
    // Falling straight down from the particle's corner.
    const int d = gameRandom::next() % 40;
    smokeParticles.push_back(new particle(static_cast<int>(smokeParticles.size()), r.x, r.y, r.x, r.y + 20 + d,
                                          0.5, 0.1, 0, 40.0, true, true, false, nullptr));
}

void explosionGroup::update() {
    std::size_t deadRing = 0;
    std::size_t deadSmoke = 0;

    // The area the ring covers once it has moved, taken on the way, in the order and with
    // the comparisons indexForHits() would make walking it again.
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, wide = 0.0, tall = 0.0;
    const auto moved = [&](std::size_t i, const particle* r) {
        if (i == 0) x0 = x1 = r->x, y0 = y1 = r->y;
        x0 = std::min(x0, r->x);
        x1 = std::max(x1, r->x);
        y0 = std::min(y0, r->y);
        y1 = std::max(y1, r->y);
        wide = std::max(wide, r->width);
        tall = std::max(tall, r->height);
        if (!r->alive) ++deadRing;
    };
    // Each ring particle's update is followed by its spark rolls. A particle's update draws
    // random numbers only when its colour changes (its tick at 19 or more), and no particle's
    // update reads another's sparks or the numbers drawn for them: so the particles before
    // the first whose colour changes are all moved first, and their rolls drawn after them in
    // the same order, the very numbers the one walk drew. Ring particles change colour
    // together, one update in twenty; only then is the walk the one walk from there on.
    //
    // When no colour changes at all, the order of the moves is free as well: no update reads
    // another particle (those on one trail take the same steps whichever takes them first).
    // They are moved in their order of delay, where neighbours are mostly at the same stage of
    // their flight, so the processor guesses the way through each update right far more often;
    // the area and the rolls are still taken in the ring's order.
    const std::size_t n = ringParticles.size();
    std::size_t quiet = 0;
    if (byDelay.size() == n && !colourChangeAmong(byDelay)) {
        for (std::size_t i = 0; i < n; ++i) {
            prefetchAhead(byDelay, i);
            byDelay[i]->update();
        }
        for (std::size_t i = 0; i < n; ++i) moved(i, ringParticles[i]);
        quiet = n;
    }
    for (; quiet < n; ++quiet) {
        prefetchAhead(ringParticles, quiet);
        particle* r = ringParticles[quiet];
        if (r->colourTick >= 19) break;
        r->update();
        moved(quiet, r);
    }
    // Their rolls, two a particle in its order: the drifting spark's, then the falling one's.
    // Only a roll of 499 throws one, about one in five hundred.
    const std::size_t rolls = 2 * quiet;
    for (std::size_t k = 0; k < rolls; ++k) {
        k += gameRandom::drawUntil<500>(rolls - k, 499);
        if (k == rolls || effectsFull) continue;
        const particle& r = *ringParticles[k / 2];
        if (k % 2 == 0)
            throwDriftingSpark(r);
        else
            throwFallingSpark(r);
    }
    for (std::size_t i = quiet; i < n; ++i) {
        prefetchAhead(ringParticles, i);
        particle* r = ringParticles[i];
        r->update();
        moved(i, r);
        throwSparks(*r);
    }
    coverLeft = x0, coverTop = y0, coverRight = x1, coverBottom = y1;
    coverWidest = wide, coverTallest = tall;
    coverFresh = true;
    // Released only all at once, so dead ring particles keep colliding until then.
    if (deadRing == ringParticles.size()) {
        for (particle* r : ringParticles) r->destroy();
        ringParticles.clear();
        byDelay.clear();
        trails.clear();
    }

    for (std::size_t i = 0; i < smokeParticles.size(); ++i) {
        prefetchAhead(smokeParticles, i);
        particle* s = smokeParticles[i];
        s->update();
        if (!s->alive) ++deadSmoke;
    }
    if (deadSmoke == smokeParticles.size()) {
        for (particle* s : smokeParticles) s->destroy();
        smokeParticles.clear();
    }

    if (ringParticles.empty() && smokeParticles.empty()) alive = false;
}

void explosionGroup::destroy() { delete this; }

void explosionGroup::command(int) {}
