// The keyboard as the launcher's pointer reads it in a game, from Allegro's key[].
#include "keyboardControls.h"

#include <allegro.h>

keyboardControls::reading keyboardControls::now(const controlBindings& bindings) {
    if (!keyboard_driver) return reading();
    return read(bindings, [](int code) { return code > 0 && code < KEY_MAX && key[code] != 0; });
}

bool keyboardControls::anyDown() {
    if (!keyboard_driver) return false;
    for (int code = 1; code < KEY_MAX; ++code)
        if (key[code]) return true;
    return false;
}
