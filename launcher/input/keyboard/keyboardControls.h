// The keyboard as the launcher's pointer reads it in a game: which way the bound keys push,
// whether fine aim is held, and the buttons the button keys hold, from Allegro's key[] once
// an update.
#ifndef GAMEHOST_KEYBOARDCONTROLS_H
#define GAMEHOST_KEYBOARDCONTROLS_H

#include "controlBindings.h"

class keyboardControls {
public:
    struct reading {
        int x = 0, y = 0;  // -1, 0 or 1 each
        bool fine = false;
        int buttons = 0;  // Allegro's mouse bits: 1 left, 2 right, 4 middle
    };
    // `down(code)` says whether the key is held (Allegro's key[] in a game, a table in tests).
    template <typename Held>
    static reading read(const controlBindings& bindings, Held down) {
        reading r;
        auto held = [&](controlBindings::action a) { return down(bindings.code(a)); };
        r.x = (held(controlBindings::right) || held(controlBindings::right2) ? 1 : 0) -
              (held(controlBindings::left) || held(controlBindings::left2) ? 1 : 0);
        r.y = (held(controlBindings::down) || held(controlBindings::down2) ? 1 : 0) -
              (held(controlBindings::up) || held(controlBindings::up2) ? 1 : 0);
        r.fine = held(controlBindings::fine);
        r.buttons = (held(controlBindings::fireLeft) ? 1 : 0) | (held(controlBindings::fireRight) ? 2 : 0) |
                    (held(controlBindings::silo) ? 4 : 0);
        return r;
    }
    // From Allegro's key[]: nothing without a keyboard.
    static reading now(const controlBindings& bindings);
    // Whether any key at all is down (the keyboard was the device last used).
    static bool anyDown();
};

#endif
