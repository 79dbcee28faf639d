// One explosion: a ring of particles that fly out to a circle and back, throwing sparks.
// Its collision area is the union of its ring particles' rectangles.
#ifndef KORVATH_EXPLOSIONGROUP_H
#define KORVATH_EXPLOSIONGROUP_H

#include <cstddef>
#include <vector>

#include "objects/circleOutline.h"
#include "objects/object.h"
#include "objects/ringTrails.h"
#include "support/hitGrid.h"

class particle;

class explosionGroup : public object {
public:
    explosionGroup(int type, double x, double y, double topSpeed, double acceleration,
                   double radius, bool collidable, BITMAP* sprite);
    ~explosionGroup() override;  // deletes the particles it still holds

    // Explosions come and go by the hundred: their memory is kept in a pool of their own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // True if any ring particle overlaps `other`. Between indexForHits() and dropHitIndex()
    // only the particles in the cells near `other` are tested, with the same result.
    bool overlaps(object* other) override;
    // Readies the tests of one update: the area the ring particles cover, and (at the first
    // test that reaches into it) the particles sorted by the cell they are in. Right after
    // update() the area is the one update() found on its walk. The particles must not move
    // or change from that update until dropHitIndex().
    void indexForHits();
    void dropHitIndex() { indexed = false; }
    void draw(BITMAP* target) override;     // sparks first, ring particles over them
    void update() override;                 // runs and releases the particles
    void destroy() override;                // deletes itself
    void command(int code) override;

    double radius;
    std::vector<point> outline;
    std::vector<particle*> ringParticles;   // owned
    std::vector<particle*> smokeParticles;  // owned

private:
    // The two spark rolls that follow each ring particle's update, and the sparks they throw.
    void throwSparks(const particle& r);
    void throwDriftingSpark(const particle& r);
    void throwFallingSpark(const particle& r);
    ringTrails trails;  // the ways the ring particles share

    // The ring particles by place, between indexForHits() and dropHitIndex(); filled only
    // when a test first reaches into it.
    bool indexed = false;
    double widest = 0.0, tallest = 0.0;  // the largest ring particle
    hitGrid ringCells;
    // The area the ring particles cover, found by update() on its walk over them, for the
    // indexForHits() that follows it; a call that follows no update walks them itself.
    double coverLeft = 0.0, coverTop = 0.0, coverRight = 0.0, coverBottom = 0.0;
    double coverWidest = 0.0, coverTallest = 0.0;
    bool coverFresh = false;
    // The ring particles again, in order of delay (and of the ring within one delay): the
    // order of an update's moves when no colour changes in it.
    std::vector<particle*> byDelay;
};

#endif
