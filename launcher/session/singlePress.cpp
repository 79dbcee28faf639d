// Presses counted as the keyboard reports them, not from a look at which keys are down once
// a frame: a look misses a release and a press that both fall between two frames.
#include "singlePress.h"

#include <allegro.h>

#include <atomic>

#include "keyTaps.h"

namespace {

bool switching(int scancode) {
    return scancode == KEY_P || scancode == KEY_ESC || scancode == KEY_ENTER || scancode == KEY_F11 ||
           scancode == KEY_F12 || scancode == KEY_Y || scancode == KEY_N || scancode == KEY_M;
}

// Allegro's thread writes these and the launcher's reads them, so each is atomic.
std::atomic<bool> down[KEY_MAX];
std::atomic<int> presses[KEY_MAX];  // times each key went down that have not acted yet

}  // namespace

void singlePress::keyEvent(int scancode) {
    keyTaps::note(scancode);
    int code = scancode & 0x7f;
    if (code <= 0 || code >= KEY_MAX) return;
    if (scancode & 0x80)
        down[code].store(false);
    else if (!down[code].exchange(true))
        presses[code].fetch_add(1);
}

singlePress::~singlePress() {
    if (keyboard_lowlevel_callback == keyEvent) keyboard_lowlevel_callback = nullptr;
}

void singlePress::watch() {
    if (keyboard_lowlevel_callback == keyEvent) return;
    // What went on while another had the callback is unknown: a key down now is held.
    for (int code = 1; code < KEY_MAX; ++code) {
        down[code].store(key[code] != 0);
        presses[code].store(0);
    }
    keyboard_lowlevel_callback = keyEvent;
}

bool singlePress::acts(const uiEvent& press) {
    if (!switching(press.scancode) || press.scancode >= KEY_MAX) return true;
    int waiting = presses[press.scancode].load();
    while (waiting > 0 && !presses[press.scancode].compare_exchange_weak(waiting, waiting - 1)) {
    }
    return waiting > 0;
}
