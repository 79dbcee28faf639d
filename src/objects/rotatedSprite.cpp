// Rotated sprites, drawn the one way every turning object draws them.
//
// Allegro's inline rotate_sprite shifts the position left by 16 bits to make it fixed
// point. For an enemy missile still above the top edge that position is negative, which
// the compiler's undefined-behaviour checker stops on although every compiler we build
// with gives the intended result. This file is the only caller of rotate_sprite, and the
// sanitizer build compiles it alone without that one check.
#include "objects/rotatedSprite.h"

void drawRotatedSprite(BITMAP* target, BITMAP* sprite, int x, int y, fixed angle) {
    rotate_sprite(target, sprite, x, y, angle);
}
