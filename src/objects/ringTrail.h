// The way that several ring particles of one blast go alike, step for step: the first to
// take a step keeps where it ended, for the others that follow a few updates behind.
#ifndef KORVATH_RINGTRAIL_H
#define KORVATH_RINGTRAIL_H

class ringTrail {
public:
    // The room a trail needs (in doubles) when no particle on it follows another by more
    // than `lag` updates.
    static int roomFor(int lag) { return 2 * (lag + 2); }

    // `room` holds roomFor(lag) doubles and is kept by the trail's blast.
    ringTrail(double* room, int lag);

    // Step number n (counted from 0) of a particle on this trail, from (x, y) toward (toX, toY)
    // at `speed`: moves (x, y) exactly as stepToward does and says what it says. Particles on
    // one trail start at the same point toward the same target at the same speed, and the
    // same speed goes on growing the same way, so their n-th steps start at the same point
    // and are the same step: only the first to take it computes it.
    bool step(int n, double& x, double& y, double toX, double toY, double speed);

private:
    double* room;  // the last `slots` steps taken: step n ended at room[2 * (n % slots)], +1
    int slots;
    int taken = 0;  // steps kept so far
};

#endif
