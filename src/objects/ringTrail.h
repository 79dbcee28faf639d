// The way that several ring particles of one blast go alike, step for step: the first to
// take a step keeps where it ended, for the others that follow a few updates behind.
#ifndef KORVATH_RINGTRAIL_H
#define KORVATH_RINGTRAIL_H

#include "objects/object.h"

class ringTrail {
public:
    // The room a trail needs (in doubles) when no particle on it follows another by more
    // than `lag` updates: room for lag + 2 steps, rounded up to a power of two so that a
    // step finds its place without a division.
    static int roomFor(int lag) { return 2 * slotsFor(lag); }

    // `room` holds roomFor(lag) doubles and is kept by the trail's blast.
    ringTrail(double* room, int lag);

    // Step number n (counted from 0) of a particle on this trail, from (x, y) toward (toX, toY)
    // at `speed`: moves (x, y) exactly as stepToward does and says what it says. Particles on
    // one trail start at the same point toward the same target at the same speed, and the
    // same speed goes on growing the same way, so their n-th steps start at the same point
    // and are the same step: only the first to take it computes it.
    bool step(int n, double& x, double& y, double toX, double toY, double speed);

private:
    static int slotsFor(int lag) {
        int slots = 2;
        while (slots < lag + 2) slots *= 2;
        return slots;
    }

    double* room;  // the last `slots` steps taken: step n ended at room[2 * (n & last)], +1
    int slots;
    int last;       // slots - 1
    int taken = 0;  // steps kept so far
};

// Defined here, so that a particle's update takes it in line.
inline bool ringTrail::step(int n, double& x, double& y, double toX, double toY, double speed) {
    // A follower is at most `lag` updates behind, one more step within an update (the first
    // may already have taken its step of this update): its step is among the last `slots`
    // kept. One further behind, or ahead of every other, takes the step itself.
    const int behind = taken - n;
    if (behind > 0 && behind <= slots) {
        const double* end = room + 2 * (n & last);
        x = end[0];
        y = end[1];
        return farFrom(x, y, toX, toY);
    }
    const bool far = stepToward(x, y, toX, toY, speed);
    if (n == taken) {
        double* end = room + 2 * (n & last);
        end[0] = x;
        end[1] = y;
        ++taken;
    }
    return far;
}

#endif
