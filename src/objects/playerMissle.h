// A player missile: flies from a turret to the point that was clicked, then bursts.
#ifndef KORVATH_PLAYERMISSLE_H
#define KORVATH_PLAYERMISSLE_H

#include "objects/object.h"

class playerMissle : public object {
public:
    playerMissle(int type, double x, double y, double targetX, double targetY, int angle,
                 double topSpeed, double acceleration, BITMAP* sprite);

    void draw(BITMAP* target) override;  // rotated sprite while alive
    void update() override;              // one motion step; alive false on arrival
    void destroy() override;             // deletes itself
    void command(int code) override;

    double targetX;
    double targetY;
    // True once a step has carried the missile past its target without arriving.
    bool passedTarget = false;
};

#endif
