// Rotated sprites, drawn the one way every turning object draws them.
#ifndef KORVATH_ROTATEDSPRITE_H
#define KORVATH_ROTATEDSPRITE_H

#include <allegro.h>

// Allegro's rotate_sprite with the sprite's top-left corner at (x, y), turned by `angle`
// (16.16 fixed point, 256 units to the circle).
void drawRotatedSprite(BITMAP* target, BITMAP* sprite, int x, int y, fixed angle);

#endif
