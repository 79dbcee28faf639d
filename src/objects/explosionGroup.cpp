// One explosion: a ring of particles flying out to a circle and back, throwing sparks;
// its collision area is wherever its ring particles are.
#include "objects/explosionGroup.h"

#include <cstdlib>

#include "objects/particle.h"
#include "world/settings.h"

namespace {
// do_circle reports points through a plain callback, so they are gathered here.
std::vector<point> circleBuffer;
}  // namespace

void addCirclePoint(BITMAP*, int px, int py, int) { circleBuffer.emplace_back(px, py); }

void circleOutline(double x, double y, double radius, std::vector<point>& out) {
    circleBuffer.clear();
    do_circle(nullptr, static_cast<int>(x), static_cast<int>(y), static_cast<int>(radius), 0,
              addCirclePoint);
    out.assign(circleBuffer.begin(), circleBuffer.end());
}

explosionGroup::explosionGroup(int type, double x, double y, double topSpeed,
                               double acceleration, double radius, bool collidable,
                               BITMAP* sprite) {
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
    for (const point& p : outline) {
        for (int k = 0; k < 5; ++k) {
            // Drawn for every slot, also when the middle slots are switched off, so the
            // rand() stream does not depend on the effects load.
            const bool chosen = std::rand() % 4 == 3;
            if (!chosen) continue;
            if (k >= 1 && k <= 3 && effectsFull) continue;
            ringParticles.push_back(new particle(
                static_cast<int>(ringParticles.size()), x, y, p.x, p.y, topSpeed, acceleration,
                15 * k, 5.0, false, false, collidable, sprite));
        }
    }
}

explosionGroup::~explosionGroup() {
    for (particle* p : ringParticles) delete p;
    for (particle* p : smokeParticles) delete p;
}

bool explosionGroup::overlaps(object* other) {
    // Dead ring particles still count where they stopped, until the list is released.
    for (particle* p : ringParticles) {
        if (p->overlaps(other)) return true;
    }
    return false;
}

void explosionGroup::draw(BITMAP* target) {
    for (particle* p : smokeParticles) p->draw(target);
    for (particle* p : ringParticles) p->draw(target);
}

void explosionGroup::update() {
    std::size_t deadRing = 0;
    std::size_t deadSmoke = 0;

    for (particle* r : ringParticles) {
        r->update();

        // A drifting spark thrown sideways and downward from near the particle.
        if (std::rand() % 500 == 499 && !effectsFull) {
            int side = std::rand() % 2;
            int d = std::rand() % 40;
            const double targetY = side == 0 ? r->y + 20 + d : r->y + 20 - d;
            side = std::rand() % 2;
            d = std::rand() % 40;
            const double targetX = side == 0 ? r->x + 5 + d : r->x + 5 - d;
            smokeParticles.push_back(new particle(static_cast<int>(smokeParticles.size()),
                                                  r->x + 5, r->y + 5, targetX, targetY, 0.5,
                                                  0.1, 0, 40.0, true, true, false, nullptr));
        }
        // A spark falling straight down from the particle's corner.
        if (std::rand() % 500 == 499 && !effectsFull) {
            const int d = std::rand() % 40;
            smokeParticles.push_back(new particle(static_cast<int>(smokeParticles.size()), r->x,
                                                  r->y, r->x, r->y + 20 + d, 0.5, 0.1, 0, 40.0,
                                                  true, true, false, nullptr));
        }

        if (!r->alive) ++deadRing;
    }
    // Released only all at once, so dead ring particles keep colliding until then.
    if (deadRing == ringParticles.size()) {
        for (particle* r : ringParticles) r->destroy();
        ringParticles.clear();
    }

    for (particle* s : smokeParticles) {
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
