// An on-screen button or panel: a box with an optional centred label and a red outline
// while the mouse is over it.
#ifndef KORVATH_WINDOW_H
#define KORVATH_WINDOW_H

#include <string>

#include "objects/object.h"

class window : public object {
public:
    window(int type, double x, double y, double width, double height, int colour,
           BITMAP* sprite, const std::string& label);

    void draw(BITMAP* target) override;
    void update() override;
    void destroy() override;
    void command(int code) override;

    bool hasSprite;
    std::string text;  // empty: no label
};

// True when Allegro's mouse point lies on or inside the object's rectangle.
bool isMouseOver(const object& o);

#endif
