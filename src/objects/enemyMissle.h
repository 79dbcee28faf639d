// An enemy missile: flies from above the screen toward a point on the bottom line.
#ifndef KORVATH_ENEMYMISSLE_H
#define KORVATH_ENEMYMISSLE_H

#include "objects/object.h"

class enemyMissle : public object {
public:
    enemyMissle(int type, double x, double y, double targetX, double targetY, int angle,
                double topSpeed, double acceleration, BITMAP* sprite);

    void draw(BITMAP* target) override;  // rotated sprite while alive
    void update() override;              // one motion step; alive false on arrival
    void destroy() override;             // nothing
    void command(int code) override;

    double targetX;
    double targetY;
};

#endif
