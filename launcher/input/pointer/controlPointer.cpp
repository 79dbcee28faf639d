// The launcher's own pointer, moved by the mouse, the keyboard and a gamepad, handed to the
// game as its mouse once an update.
#include "controlPointer.h"

#include <X11/Xlib.h>
#include <allegro.h>
#include <xalleg.h>

#include <algorithm>
#include <cmath>

#include "keyTaps.h"
#include "keyboardControls.h"
#include "lastDevice.h"

namespace {

const int gameWidth = 640;
const int gameHeight = 480;

// A connection of the launcher's own to the X server, for the warps: Allegro's input thread
// keeps its own to itself, and its own warp does nothing in this build of Allegro.
Display* warpDisplay = nullptr;

}  // namespace

void controlPointer::warpXPointer(int wx, int wy) {
    Window target = _xwin.window;
    if (!target) return;
    if (!warpDisplay) warpDisplay = XOpenDisplay(nullptr);
    if (!warpDisplay) return;
    XWarpPointer(warpDisplay, None, target, 0, 0, 0, 0, wx, wy);
    XFlush(warpDisplay);
}

void controlPointer::closeWarps() {
    if (warpDisplay) XCloseDisplay(warpDisplay);
    warpDisplay = nullptr;
}

bool controlPointer::echo(const mouseState& seen) const {
    for (int i = 0; i < std::min(warps, warpsKept); ++i)
        if (warpsX[i] == seen.x && warpsY[i] == seen.y) return true;
    return false;
}

void controlPointer::moveTo(double wantX, double wantY) {
    x = std::max(0.0, std::min(gameWidth - 1.0, wantX));
    y = std::max(0.0, std::min(gameHeight - 1.0, wantY));
    int gx = static_cast<int>(x), gy = static_cast<int>(y);
    if (gx == lastSeen.x && gy == lastSeen.y) return;
    warpsX[warps % warpsKept] = gx;
    warpsY[warps % warpsKept] = gy;
    ++warps;
    // The middle of the game pixel, so that the window's pixel divides back to it.
    int scale = std::max(1, mouse.scaleFactor());
    if (warp) warp(gx * scale + scale / 2, gy * scale + scale / 2);
}

mouseState controlPointer::take(bool playing) {
    mouseState seen = mouse.takeLive();
    if (!started) {
        started = true;
        x = seen.x;
        y = seen.y;
        lastSeen = seen;
    }
    bool moved = seen.x != lastSeen.x || seen.y != lastSeen.y;
    if (moved && !echo(seen)) {
        // The mouse takes over, from where the X pointer is: where the keys left it.
        x = seen.x;
        y = seen.y;
        warps = 0;
        lastDevice::used(lastDevice::kind::mouse);
    }
    if (seen.buttons & ~lastSeen.buttons) lastDevice::used(lastDevice::kind::mouse);
    lastSeen = seen;

    if (pad) {
        pad->poll();
        if (!padKeysHeld) keys.update(*pad, bindings, !playing);
        if (pad->busy()) lastDevice::used(lastDevice::kind::gamepad);
    }
    if (keyboardControls::anyDown()) lastDevice::used(lastDevice::kind::keyboard);

    mouseState state;
    state.buttons = seen.buttons;
    if (playing) {
        keyboardControls::reading held = keyboardControls::now(bindings);
        int wayX = held.x, wayY = held.y;
        double stickX = 0, stickY = 0;
        if (pad && pad->present()) {
            if (!wayX) wayX = pad->wayX();
            if (!wayY) wayY = pad->wayY();
            stickX = pad->stickX();
            stickY = pad->stickY();
            auto down = [this](controlBindings::action a) { return pad->held(bindings.code(a)); };
            if (down(controlBindings::padFireLeft) || down(controlBindings::padFireLeft2)) state.buttons |= 1;
            if (down(controlBindings::padFireRight) || down(controlBindings::padFireRight2)) state.buttons |= 2;
            if (down(controlBindings::padSilo)) state.buttons |= 4;
        }
        state.buttons |= held.buttons;
        double stepX = 0, stepY = 0;
        motion.step(wayX, wayY, stickX, stickY, held.fine, stepX, stepY);
        if (stepX != 0 || stepY != 0) moveTo(x + stepX, y + stepY);
    } else {
        double ignoredX = 0, ignoredY = 0;
        motion.step(0, 0, 0, 0, false, ignoredX, ignoredY);
        // Presses on a launcher screen were the screen's: none carries into the game.
        keyTaps::forget();
    }
    state.x = static_cast<int>(x);
    state.y = static_cast<int>(y);
    return state;
}
