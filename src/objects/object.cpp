// The shared base of every game object: its start-up state, the rectangle overlap
// test, and the two geometry helpers that steer everything that moves.
#include "objects/object.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "support/gameRandom.h"

object::object() {
    alive = true;
    points = 0;
    speed = 0.0;
    // Three separate statements: the order of the rand() calls is part of every replay.
    const int blue = gameRandom::next() % 255;
    const int green = gameRandom::next() % 255;
    const int red = gameRandom::next() % 255;
    colour = makecol(red, green, blue);
    collidable = true;
}

object::~object() {}

bool object::overlaps(object* other) { return rectanglesTouch(*this, *other); }

namespace {

// glibc's atan2 is a wrapper around the function that computes it, there only to set errno
// when the angle underflows to zero; the wrapper returns that function's value unchanged,
// and the game never reads errno. Every step of every moving object takes an atan2, so
// they call the function underneath (still the one glibc picks for this processor), which
// glibc keeps under its old name __atan2_finite. A C library without it: atan2 itself.
using atan2Function = double (*)(double, double);

atan2Function quietAtan2() {
    void* libm = dlopen("libm.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void* found = libm ? dlvsym(libm, "__atan2_finite", "GLIBC_2.15") : nullptr;
    if (libm) dlclose(libm);
    return found ? reinterpret_cast<atan2Function>(found) : static_cast<atan2Function>(std::atan2);
}

const atan2Function stepAtan2 = quietAtan2();

// Straight up or down, the angle is known without atan2: for any y > 0 the C library's
// atan2(y, 0) is pi/2 and atan2(-y, 0) is -pi/2 (whichever sign the 0 has), as C's maths
// annex and IEEE 754 have it. Sparks fall straight down by the thousand, so their steps
// take the library's own answers for these two, computed here once.
struct straightStep {
    double s, c;
    explicit straightStep(double dy) {
        sincos(stepAtan2(dy, 0.0), &s, &c);
    }
};
const straightStep down(1.0), up(-1.0);

long takenSteps = 0;

}  // namespace

int angleTo(double x1, double y1, double x2, double y2) {
    const double pi = 3.141592653589793;
    const double d = std::atan2(y2 - y1, x2 - x1);
    // atan2 measures from +x; sprites point up at 0, so shift by a quarter turn.
    const double units = d * 128.0 / pi + 64.0;
    // The mask folds the negative angles (up-left) onto 0 .. 256 units.
    return ftofix(units) & 0xFFFFFF;
}

long stepsTaken() { return takenSteps; }

bool stepToward(double& x, double& y, double targetX, double targetY, double step) {
    ++takenSteps;
    const double dx = targetX - x, dy = targetY - y;
    double s, c;
    if (dx == 0.0 && dy > 0.0) {
        s = down.s, c = down.c;
    } else if (dx == 0.0 && dy < 0.0) {
        s = up.s, c = up.c;
    } else {
        // One sincos: the C library computes both with the same code as sin and cos, so the
        // values are the very ones of two separate calls, at little more than the cost of one.
        sincos(stepAtan2(dy, dx), &s, &c);
    }
    // The full step is taken even past the target; the next call pulls the point back.
    x = x + c * step;
    y = y + s * step;
    return farFrom(x, y, targetX, targetY);
}
