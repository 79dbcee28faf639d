// Where an enemy missile will be: it flies a straight line toward its target, gaining speed
// by its acceleration after every step until it reaches its top speed, exactly as its own
// update moves it, so its future positions come out without stepping it.
#ifndef KORVATH_LAB_ENEMYCOURSE_H
#define KORVATH_LAB_ENEMYCOURSE_H

#include <vector>

#include "gameView.h"

class enemyCourse {
public:
    // Bounds of a rectangle the missile's own rectangle may run into.
    struct box {
        double left, top, right, bottom;
    };

    explicit enemyCourse(const gameView::flight& missile);

    // The missile's top-left corner after `updates` more updates.
    double xAfter(int updates) const { return x + dx * distanceAfter(updates); }
    double yAfter(int updates) const { return y + dy * distanceAfter(updates); }
    double distanceAfter(int updates) const;
    // Updates until it has flown at least `distance` pixels.
    int updatesToFly(double distance) const;
    // Updates until its rectangle first touches `target`, or -1 if it never does before it
    // bursts on the ground (below y 440).
    int updatesToTouch(const box& target) const;
    // Updates until it bursts on the ground.
    int updatesToGround() const { return groundUpdates; }

    double width, height;

private:
    double x, y;
    double dx, dy;           // unit direction
    std::vector<double> rampDistance;  // distance flown after 0, 1, 2 ... updates while speeding up
    double cruise;           // the speed it keeps after the ramp
    int groundUpdates;
};

#endif
