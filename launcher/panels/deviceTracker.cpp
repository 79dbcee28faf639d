// Follows which device the player used last on a launcher screen.
#include "deviceTracker.h"

void deviceTracker::sawMouse(int x, int y, int buttons) {
    // The first look only learns where the pointer rests.
    bool moved = placed && (x != lastX || y != lastY);
    bool pressed = (buttons & ~held) != 0;
    if (moved || pressed) now = inputDevice::mouse;
    placed = true;
    lastX = x;
    lastY = y;
    held = buttons;
}
