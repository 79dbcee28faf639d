// The launcher's own pointer, which the mouse, the keyboard and a gamepad all move: once an
// update it becomes the mouse state the game is given (so recordings keep their format and
// replay as before), inside the game's 640x480. A mouse moved after keys or a stick takes over
// at once and from where the pointer is: the X pointer is put where the keys took it.
#ifndef GAMEHOST_CONTROLPOINTER_H
#define GAMEHOST_CONTROLPOINTER_H

#include <string>

#include "controlBindings.h"
#include "gamepad.h"
#include "hostMouse.h"
#include "padKeys.h"
#include "pointerMotion.h"

class controlPointer {
public:
    // `pad` may be null (none looked for). The mouse must be live.
    controlPointer(hostMouse& mouse, const controlBindings& bindings, gamepad* pad)
        : mouse(mouse), bindings(bindings), pad(pad) {}

    // The state for the next update, in place of hostMouse::takeLive. `playing`: a game is
    // played, where keys and the pad move the pointer and hold its buttons; else a launcher
    // screen is up, where the pad's moves arrive as keys and the keys are the screen's.
    mouseState take(bool playing);

    // While held, the pad's buttons and ways are not turned into keys for the screens (the
    // Controls page waits for a button of its own).
    void holdPadKeys(bool hold) { padKeysHeld = hold; }

    // Where the X pointer goes when keys or a stick move the launcher's one: the window's
    // pixels at the mouse's scale. Replaced in tests; a null one moves nothing.
    using warpFunction = void (*)(int x, int y);
    void warpWith(warpFunction function) { warp = function; }
    static void warpXPointer(int x, int y);
    // Lets go of the X connection the warps use (before the display goes).
    static void closeWarps();
    ~controlPointer() { closeWarps(); }

private:
    void moveTo(double x, double y);
    bool echo(const mouseState& seen) const;

    hostMouse& mouse;
    const controlBindings& bindings;
    gamepad* pad;
    padKeys keys;
    pointerMotion motion;
    warpFunction warp = warpXPointer;
    bool started = false;
    bool padKeysHeld = false;
    double x = 0, y = 0;
    mouseState lastSeen;
    // Where the X pointer was last put: the motion it reports back is no move of the player's.
    static constexpr int warpsKept = 8;
    int warpsX[warpsKept] = {}, warpsY[warpsKept] = {};
    int warps = 0;
};

#endif
