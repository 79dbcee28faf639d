// Input the host owns: an Allegro mouse driver through which a game sees exactly the mouse
// state the host decided on for each update, whether it came from the player, a recording
// or a bot. The state never changes while the game's Update runs.
#ifndef GAMEHOST_HOSTMOUSE_H
#define GAMEHOST_HOSTMOUSE_H

// The state it presents is a recording's own mouseState: one update's position and buttons.
#include "mouseState.h"

class hostMouse {
public:
    hostMouse() = default;
    hostMouse(const hostMouse&) = delete;
    hostMouse& operator=(const hostMouse&) = delete;
    ~hostMouse() { uninstall(); }

    // Becomes Allegro's mouse driver. With `live`, Allegro's own X11 mouse must have been
    // installed first: its input thread then only feeds this object (positions divided by
    // `scale`, presses latched so that a press shorter than a frame still reaches the next
    // update), and never writes mouse_x / mouse_y / mouse_b itself. Without `live` (replays,
    // bots, headless runs, tests) no real mouse is involved at all.
    bool install(bool live, int scale = 1);
    void uninstall();

    // Live only: the state for the next update, from what the player did since the last call.
    mouseState takeLive();
    // The window now shows the game `scaleFactor` times as large (1 or more).
    void rescale(int scaleFactor);
    // How many window pixels a game pixel is across.
    int scaleFactor() const { return scale; }

    // What the game sees from its next poll_mouse() on, until the next present().
    void present(const mouseState& state);
    mouseState presented() const { return shown; }

    // What Allegro's poll_mouse() reaches through the driver: writes the presented state
    // into Allegro's mouse variables.
    void poll();
    bool live() const { return liveInput; }

private:
    mouseState shown;
    bool installed = false;
    bool liveInput = false;
    int scale = 1;
    struct MOUSE_DRIVER* previous = nullptr;
};

#endif
