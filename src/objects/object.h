// The base of every game object and on-screen window: shared public fields, the
// rectangle overlap test, and the geometry helpers that every moving object uses.
#ifndef KORVATH_OBJECT_H
#define KORVATH_OBJECT_H

#include <allegro.h>

class object {
public:
    virtual ~object();

    // Rectangle test: true when both objects are collidable and their rectangles touch
    // or intersect (a shared edge or corner counts). `this` is the hitter.
    virtual bool overlaps(object* other);
    // Runs once per frame, after or before update; must not change game state other
    // than Allegro's drawing state.
    virtual void draw(BITMAP* target) = 0;
    // Runs once per game update; may move the object and set `alive` false.
    virtual void update() = 0;
    // Deletes the object itself, in the classes that support it (particles and their groups).
    virtual void destroy() = 0;
    // An integer command from the play update; only the silo answers one.
    virtual void command(int code) = 0;

    int type = 0;
    bool alive;
    int points;
    bool collidable;
    double x = 0.0, y = 0.0;
    double width = 0.0, height = 0.0;
    double speed;
    double topSpeed = 0.0;
    double acceleration = 0.0;
    int angle = 0;  // Allegro 16.16 fixed point, 256 units to the circle, 0 = up
    int colour;
    double alpha = 0.0;
    double fadeStep = 0.0;
    BITMAP* sprite = nullptr;  // not owned: the world's pictures

protected:
    object();
    object(const object&) = delete;
    object& operator=(const object&) = delete;
};

// The rectangle test of object::overlaps, where the compiler can inline it: true when both
// are collidable and their rectangles touch or intersect (a shared edge or corner counts).
inline bool rectanglesTouch(const object& hitter, const object& other) {
    if (!hitter.collidable || !other.collidable) return false;
    // Strict comparisons: rectangles that only share an edge or a corner still touch.
    if (hitter.x > other.x + other.width) return false;
    if (other.x > hitter.x + hitter.width) return false;
    if (hitter.y > other.y + other.height) return false;
    if (other.y > hitter.y + hitter.height) return false;
    return true;
}

// Asks the processor for the first three cache lines of the object at `p` ahead of use,
// for walks over thousands of particles. (Written out because the compiler drops the
// builtin form inside helpers like this one.)
inline void prefetchObject(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    const char* c = static_cast<const char*>(p);
    asm volatile("prefetcht0 %0\n\tprefetcht0 %1\n\tprefetcht0 %2" : : "m"(c[0]), "m"(c[64]), "m"(c[128]));
#else
    (void)p;
#endif
}

// The rotation that turns an upward-pointing sprite at (x1, y1) toward (x2, y2),
// as an Allegro fixed-point angle in 0 .. 256 units.
int angleTo(double x1, double y1, double x2, double y2);

// Moves (x, y) by `step` pixels toward the target; true while the point is still more
// than 5 pixels from the target on either axis.
bool stepToward(double& x, double& y, double targetX, double targetY, double step);

// How many steps stepToward has taken since the game was loaded: for the tests that check
// that a step whose end is already known is not taken again.
long stepsTaken();

// What stepToward says of the point it has moved: true while (x, y) is more than 5 pixels
// from the target on either axis.
inline bool farFrom(double x, double y, double targetX, double targetY) {
    if (x > targetX + 5) return true;
    if (targetX > x + 5) return true;
    if (y > targetY + 5) return true;
    if (targetY > y + 5) return true;
    return false;
}

#endif
