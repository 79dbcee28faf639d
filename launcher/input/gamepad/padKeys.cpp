// A gamepad's buttons and ways as the launcher's screens take them: as key presses.
#include "padKeys.h"

#include <allegro.h>

#include <cmath>

void padKeys::send(int scancode, int ascii) {
    // What the keyboard's own thread would do: the low-level callback sees the press and the
    // release, then the buffer gets the key.
    if (keyboard_lowlevel_callback) {
        keyboard_lowlevel_callback(scancode);
        keyboard_lowlevel_callback(scancode | 0x80);
    }
    if (keyboard_driver) simulate_keypress((scancode << 8) | ascii);
}

void padKeys::update(const gamepad& pad, const controlBindings& bindings, bool onScreen) {
    if (!pad.present()) return;
    if (pad.pressed(bindings.code(controlBindings::padPause))) send(KEY_P, 'p');
    if (pad.pressed(bindings.code(controlBindings::padQuit))) send(KEY_ESC, 27);
    if (!onScreen) {
        way = 0;
        return;
    }
    if (pad.pressed(bindings.code(controlBindings::padAccept))) send(KEY_ENTER, 13);
    if (pad.pressed(bindings.code(controlBindings::padBack))) send(KEY_ESC, 27);
    // The way pushed hardest, d-pad first.
    int x = pad.wayX(), y = pad.wayY();
    if (!x && !y) {
        if (std::fabs(pad.stickX()) >= 0.5 || std::fabs(pad.stickY()) >= 0.5) {
            if (std::fabs(pad.stickX()) > std::fabs(pad.stickY()))
                x = pad.stickX() > 0 ? 1 : -1;
            else
                y = pad.stickY() > 0 ? 1 : -1;
        }
    }
    int now = y < 0 ? KEY_UP : y > 0 ? KEY_DOWN : x < 0 ? KEY_LEFT : x > 0 ? KEY_RIGHT : 0;
    if (now != way) {
        way = now;
        heldFor = 0;
        if (way) send(way, 0);
        return;
    }
    if (!way) return;
    ++heldFor;
    if (heldFor >= repeatDelay && (heldFor - repeatDelay) % repeatEvery == 0) send(way, 0);
}
