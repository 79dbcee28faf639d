// Turns what Allegro and the host's mouse report into the events the launcher's screens
// take: key presses from Allegro's keyboard buffer, and a click for each button that went
// down since the last look.
#ifndef GAMEHOST_UIINPUT_H
#define GAMEHOST_UIINPUT_H

#include <vector>

#include "uiEvent.h"

class uiInput {
public:
    // Every key press waiting in Allegro's keyboard buffer (keypressed / readkey), oldest
    // first; empty when no keyboard is installed.
    static std::vector<uiEvent> keys();

    // Clicks at (x, y), in 640x480 game pixels, for each of Allegro's button bits (1 left,
    // 2 right, 4 middle) set in `buttons` but not in the last call's. Holding a button
    // clicks once.
    std::vector<uiEvent> clicks(int x, int y, int buttons);

    // Forgets the buttons held, so that one still held when a screen opens does not click.
    void reset(int buttons) { held = buttons; }

private:
    int held = 0;
};

#endif
