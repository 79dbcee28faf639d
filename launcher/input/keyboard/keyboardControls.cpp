// The keyboard as the launcher's pointer reads it in a game, from Allegro's key[].
#include "keyboardControls.h"

#include <allegro.h>

#include "keyTaps.h"

keyboardControls::reading keyboardControls::now(const controlBindings& bindings) {
    if (!keyboard_driver) return reading();
    // A key held now, or pressed and let go since the last look (the press must not be lost
    // because the machine looked too late).
    return read(bindings, [](int code) {
        bool tapped = keyTaps::take(code);
        return (code > 0 && code < KEY_MAX && key[code] != 0) || tapped;
    });
}

bool keyboardControls::anyDown() {
    if (!keyboard_driver) return false;
    for (int code = 1; code < KEY_MAX; ++code)
        if (key[code]) return true;
    return false;
}
