// The trails of one blast's ring: the ring particles that go the same way share one
// ringTrail, whose room of steps is kept here for the blast's life.
#ifndef KORVATH_RINGTRAILS_H
#define KORVATH_RINGTRAILS_H

#include <vector>

#include "objects/ringTrail.h"

class particle;

class ringTrails {
public:
    // Puts the ring particles that go the same way on one trail: those toward the same
    // outline point (the outline repeats some) that leave at the same speed. `leaving` is
    // the speed each particle leaves at, in the ring's order.
    void share(const std::vector<particle*>& ringParticles, const std::vector<double>& leaving);
    // No trails any more: the ring is gone.
    void clear();

private:
    std::vector<ringTrail> trails;
    std::vector<double> trailRoom;
};

#endif
