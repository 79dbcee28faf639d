// The launcher's window while the player plays: its close button and what happens when it
// loses the focus, F11 between the window and full screen, and the frame shown at the
// window's scale. Allegro calls the close and focus callbacks from its own threads.
#ifndef GAMEHOST_WINDOWSWITCH_H
#define GAMEHOST_WINDOWSWITCH_H

#include <allegro.h>

#include <string>

#include "allegroSession.h"
#include "hostMouse.h"
#include "launcherSettings.h"
#include "screenNote.h"

class windowSwitch {
public:
    // `allegro` null: no switching, the frame shown at `windowScale`. `settings` (null: none)
    // remembers whether the player left the game in full screen.
    windowSwitch(allegroSession* allegro, hostMouse* mouse, launcherSettings* settings, int windowScale)
        : allegro(allegro), mouse(mouse), settings(settings), windowScale(windowScale) {}

    // Takes the close button and the focus of the window now open; `release` lets them go.
    void takeOver();
    void release();
    bool closed() const;
    // Whether the window lost the focus since this was last asked (or `forgetFocus`), but for
    // a loss within a second of game time after F11, which is the old window's.
    bool lostFocus();
    void forgetFocus();

    // F11, pressed: switches unless it is the echo of the last switch. False when the switch
    // left no screen at all: the launcher cannot go on.
    bool pressF11(const std::string& title, screenNote& note);
    // `updates` more updates have passed.
    void settle(int updates);

    // Shows `frame` on the screen at the current scale.
    void show(BITMAP* frame) const;
    int scale() const { return allegro ? allegro->scale() : windowScale; }
    bool fullScreen() const { return allegro && allegro->fullScreen(); }
    std::string error;

private:
    bool toggle(const std::string& title, screenNote& note);
    void watch();

    allegroSession* allegro;
    hostMouse* mouse;
    launcherSettings* settings;
    int windowScale;
    // Time since F11 was last seen, in 1/60 s: presses closer than a second to a switch are
    // its echo, or the keyboard's repeat of a key the new window never saw go down (which
    // starts after about 0.66 s on X).
    static constexpr int switchSettling = 60;
    int sinceF11 = switchSettling;
};

#endif
