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

}  // namespace

int angleTo(double x1, double y1, double x2, double y2) {
    const double pi = 3.141592653589793;
    const double d = std::atan2(y2 - y1, x2 - x1);
    // atan2 measures from +x; sprites point up at 0, so shift by a quarter turn.
    const double units = d * 128.0 / pi + 64.0;
    // The mask folds the negative angles (up-left) onto 0 .. 256 units.
    return ftofix(units) & 0xFFFFFF;
}

bool stepToward(double& x, double& y, double targetX, double targetY, double step) {
    const double a = stepAtan2(targetY - y, targetX - x);
    // One sincos: the C library computes both with the same code as sin and cos, so the
    // values are the very ones of two separate calls, at little more than the cost of one.
    double s, c;
    sincos(a, &s, &c);
    // The full step is taken even past the target; the next call pulls the point back.
    x = x + c * step;
    y = y + s * step;
    if (x > targetX + 5) return true;
    if (targetX > x + 5) return true;
    if (y > targetY + 5) return true;
    if (targetY > y + 5) return true;
    return false;
}
