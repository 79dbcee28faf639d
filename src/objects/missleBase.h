// A launch base under one of the two turrets: intact or wrecked. The world, not the
// base, counts the missiles of its side.
#ifndef KORVATH_MISSLEBASE_H
#define KORVATH_MISSLEBASE_H

#include "objects/object.h"

class missleBase : public object {
public:
    missleBase(int type, double x, double y, BITMAP* sprite, BITMAP* destroyedSprite);

    void draw(BITMAP* target) override;  // intact or destroyed look, always drawn
    void update() override;              // nothing
    void destroy() override;
    void command(int code) override;

    BITMAP* destroyedSprite;  // not owned
};

#endif
