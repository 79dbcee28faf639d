// Input the host owns: an Allegro mouse driver through which a game sees exactly the mouse
// state the host decided on for each update, whether it came from the player, a recording
// or a bot. The state never changes while the game's Update runs.
#include "hostMouse.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <atomic>

namespace {

const int gameWidth = 640;
const int gameHeight = 480;

// Allegro's driver calls carry no context, so they reach the one mouse installed.
hostMouse* active = nullptr;

// What the X11 input thread leaves for takeLive: the pointer in window pixels, the buttons
// held now, and every button pressed since the last takeLive (so a tap between two updates
// is not lost).
std::atomic<int> pointerX{0};
std::atomic<int> pointerY{0};
std::atomic<int> buttonsHeld{0};
std::atomic<int> buttonsTapped{0};

void (*replacedHook)(int, int, int, int, int) = nullptr;

// Runs on Allegro's X11 input thread in place of Allegro's own mouse handler, so that thread
// no longer touches mouse_x / mouse_y / mouse_b. Allegro's X11 code passes the motion as the
// distance from _mouse_x / _mouse_y, which only this driver's poll writes (with that thread
// held off), so adding them back gives the pointer's place in the window.
void liveHook(int dx, int dy, int, int, int buttons) {
    if (dx || dy) {
        pointerX.store(_mouse_x + dx);
        pointerY.store(_mouse_y + dy);
    }
    int before = buttonsHeld.exchange(buttons);
    int pressed = buttons & ~before;
    if (pressed) buttonsTapped.fetch_or(pressed);
}

int driverInit() { return 0; }
void driverExit() {}

// poll_mouse() calls this, then copies Allegro's internal state into mouse_x / mouse_y /
// mouse_b; both are written, so the game sees the presented state whichever it reads.
void driverPoll() {
    if (active) active->poll();
}

MOUSE_DRIVER hostMouseDriver = {
    AL_ID('H', 'M', 'O', 'U'), "host mouse", "input decided by the host", "host mouse",
    driverInit, driverExit, driverPoll, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,
};

int clampTo(int value, int limit) { return value < 0 ? 0 : (value >= limit ? limit - 1 : value); }

}  // namespace

bool hostMouse::install(bool live, int scaleFactor) {
    if (installed) return true;
    if (active || scaleFactor < 1) return false;
    if (live) {
        // Allegro's X11 mouse must be in: its input thread is what gets taken over.
        if (!mouse_driver || !_unix_bg_man) return false;
        _unix_bg_man->disable_interrupts();
        pointerX.store(_mouse_x * scaleFactor);
        pointerY.store(_mouse_y * scaleFactor);
        buttonsHeld.store(_mouse_b);
        buttonsTapped.store(0);
        replacedHook = _xwin_mouse_interrupt;
        _xwin_mouse_interrupt = liveHook;
        _unix_bg_man->enable_interrupts();
    }
    previous = mouse_driver;
    mouse_driver = &hostMouseDriver;
    active = this;
    installed = true;
    liveInput = live;
    scale = scaleFactor;
    return true;
}

void hostMouse::uninstall() {
    if (!installed) return;
    if (liveInput && _unix_bg_man) {
        _unix_bg_man->disable_interrupts();
        _xwin_mouse_interrupt = replacedHook;
        _unix_bg_man->enable_interrupts();
    } else if (liveInput) {
        _xwin_mouse_interrupt = replacedHook;
    }
    replacedHook = nullptr;
    if (mouse_driver == &hostMouseDriver) mouse_driver = previous;
    previous = nullptr;
    active = nullptr;
    installed = false;
    liveInput = false;
}

mouseState hostMouse::takeLive() {
    mouseState state;
    if (!liveInput) return shown;
    state.x = clampTo(pointerX.load() / scale, gameWidth);
    state.y = clampTo(pointerY.load() / scale, gameHeight);
    int tapped = buttonsTapped.exchange(0);
    state.buttons = (buttonsHeld.load() | tapped) & 7;
    return state;
}

void hostMouse::rescale(int scaleFactor) {
    if (scaleFactor >= 1) scale = scaleFactor;
}

void hostMouse::present(const mouseState& state) { shown = state; }

void hostMouse::poll() {
    // The X11 input thread reads _mouse_x / _mouse_y to measure motion; it is held off
    // while they change.
    bool hold = liveInput && _unix_bg_man;
    if (hold) _unix_bg_man->disable_interrupts();
    _mouse_x = shown.x;
    _mouse_y = shown.y;
    _mouse_b = shown.buttons;
    mouse_x = shown.x;
    mouse_y = shown.y;
    mouse_b = shown.buttons;
    if (hold) _unix_bg_man->enable_interrupts();
}
