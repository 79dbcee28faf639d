// A trail of ring particles: its steps taken once and found again by the particles that
// follow the first.
#include "objects/ringTrail.h"

#include "objects/object.h"

ringTrail::ringTrail(double* room, int lag) : room(room), slots(lag + 2) {}

bool ringTrail::step(int n, double& x, double& y, double toX, double toY, double speed) {
    // A follower is at most `lag` updates behind, one more step within an update (the first
    // may already have taken its step of this update): its step is among the last `slots`
    // kept. One further behind, or ahead of every other, takes the step itself.
    const int behind = taken - n;
    if (behind > 0 && behind <= slots) {
        const double* end = room + 2 * (n % slots);
        x = end[0];
        y = end[1];
        return farFrom(x, y, toX, toY);
    }
    const bool far = stepToward(x, y, toX, toY, speed);
    if (n == taken) {
        double* end = room + 2 * (n % slots);
        end[0] = x;
        end[1] = y;
        ++taken;
    }
    return far;
}
