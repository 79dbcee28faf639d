// Follows which device the player used last on a launcher screen: a key press makes it the
// keyboard, the mouse moving or clicking the mouse, a gamepad's button the gamepad.
#ifndef GAMEHOST_DEVICETRACKER_H
#define GAMEHOST_DEVICETRACKER_H

#include "inputDevice.h"

class deviceTracker {
public:
    // The keyboard at first: a screen opens with its choice highlighted, so that a player
    // without a mouse sees where Enter goes before pressing anything.
    inputDevice last() const { return now; }

    void sawKey() { now = inputDevice::keyboard; }
    void sawGamepad() { now = inputDevice::gamepad; }
    // The mouse as it is this frame, in game pixels: only a move or a button going down is
    // the player taking it up, so a mouse lying still never takes the hints from the keys.
    void sawMouse(int x, int y, int buttons);

private:
    inputDevice now = inputDevice::keyboard;
    bool placed = false;
    int lastX = 0, lastY = 0, held = 0;
};

#endif
