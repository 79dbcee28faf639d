// The rotating gun on a launch base; it aims at the mouse every update, in service or not.
#ifndef KORVATH_TURRET_H
#define KORVATH_TURRET_H

#include "objects/object.h"

class turret : public object {
public:
    turret(int type, double x, double y, int angle, BITMAP* sprite);

    void draw(BITMAP* target) override;  // rotated sprite, only while in service
    void update() override;              // angle toward mouse_x, mouse_y from the top-left corner
    void destroy() override;
    void command(int code) override;
};

#endif
