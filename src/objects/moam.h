// The MOAM flash bomb: rises out of the silo, waits on its pad, and once launched flies
// up to its detonation height.
#ifndef KORVATH_MOAM_H
#define KORVATH_MOAM_H

#include "objects/object.h"

class moam : public object {
public:
    // Always starts at (305, 460) under the silo, whatever x and y say.
    moam(int type, double x, double y, BITMAP* sprite);

    void draw(BITMAP* target) override;  // sprite while alive
    void update() override;              // climb, wait, fly
    void destroy() override;             // deletes itself
    void command(int code) override;

    double targetY;
    bool ready;
    bool launched;
};

#endif
