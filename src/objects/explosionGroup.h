// One explosion: a ring of particles that fly out to a circle and back, throwing sparks.
// Its collision area is the union of its ring particles' rectangles.
#ifndef KORVATH_EXPLOSIONGROUP_H
#define KORVATH_EXPLOSIONGROUP_H

#include <vector>

#include "objects/object.h"

class particle;

// A whole-pixel point of a circle outline.
struct point {
    point(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};

class explosionGroup : public object {
public:
    explosionGroup(int type, double x, double y, double topSpeed, double acceleration,
                   double radius, bool collidable, BITMAP* sprite);
    ~explosionGroup() override;  // deletes the particles it still holds

    bool overlaps(object* other) override;  // true if any ring particle overlaps `other`
    void draw(BITMAP* target) override;     // sparks first, ring particles over them
    void update() override;                 // runs and releases the particles
    void destroy() override;                // deletes itself
    void command(int code) override;

    double radius;
    std::vector<point> outline;
    std::vector<particle*> ringParticles;   // owned
    std::vector<particle*> smokeParticles;  // owned
};

// Replaces `out` with the points Allegro's do_circle walks for this circle, in its order.
void circleOutline(double x, double y, double radius, std::vector<point>& out);
// The do_circle callback: appends (px, py) to the shared outline buffer.
void addCirclePoint(BITMAP* bmp, int px, int py, int d);

#endif
