// A city on the ground line (and the two invisible blocks under the launch bases):
// intact or rubble, repaired in place.
#ifndef KORVATH_BUILDING_H
#define KORVATH_BUILDING_H

#include "objects/object.h"

class building : public object {
public:
    building(int type, double x, double y, BITMAP* sprite, BITMAP* destroyedSprite);

    void draw(BITMAP* target) override;  // intact or destroyed look, always drawn
    void update() override;              // nothing: buildings stand still
    void destroy() override;
    void command(int code) override;

    BITMAP* destroyedSprite;  // not owned
};

#endif
