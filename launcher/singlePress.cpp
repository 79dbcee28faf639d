// Allegro's key[] says which keys are down now; a repeat arrives while its key still is.
#include "singlePress.h"

#include <allegro.h>

#include <iterator>

void singlePress::forgetReleased() {
    for (auto down = held.begin(); down != held.end();) down = key[*down] ? std::next(down) : held.erase(down);
}

bool singlePress::acts(const uiEvent& press) {
    bool once = press.scancode == KEY_P || press.scancode == KEY_ESC || press.scancode == KEY_ENTER ||
                press.scancode == KEY_F11 || press.scancode == KEY_F12 || press.scancode == KEY_Y ||
                press.scancode == KEY_N || press.scancode == KEY_M;
    if (once && held.count(press.scancode)) return false;
    if (once && key[press.scancode]) held.insert(press.scancode);
    return true;
}
