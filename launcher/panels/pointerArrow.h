// The pointer on the launcher's own screens (the title, the panels): a game draws its own
// while it plays.
#ifndef GAMEHOST_POINTERARROW_H
#define GAMEHOST_POINTERARROW_H

#include <allegro.h>

class pointerArrow {
public:
    // Draws the arrow with its tip at (x, y); nothing while the mouse is outside the window.
    static void draw(BITMAP* target, int x, int y);
};

#endif
