// The focus and the pointer grab, asked on Allegro's own connection to the X server (a grab
// made on another connection would take the window's pointer events away from Allegro), under
// Allegro's lock so that its input thread is not reading from it at the same time.
#include "windowGrab.h"

#include <X11/Xlib.h>
#include <allegro.h>
#include <xalleg.h>
#include <allegro/platform/aintunix.h>

namespace {

// A window that is not mapped yet, or went away a moment ago, answers a request with an
// error, which Xlib's own handler turns into exit(): such an error is no reason to stop.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The window Allegro draws into and reads its events from; 0 without one.
Window allegroWindow() { return _xwin.display ? _xwin.window : 0; }

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

void windowGrab::askForFocus() {
    Window window = allegroWindow();
    if (!window) return;
    XLOCK();
    int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    if (viewable(_xwin.display, window)) XSetInputFocus(_xwin.display, window, RevertToParent, CurrentTime);
    XSync(_xwin.display, False);
    XSetErrorHandler(before);
    XUNLOCK();
}

void windowGrab::confine(bool keep) {
    Window window = allegroWindow();
    if (!window) {
        grabbed = 0;
        return;
    }
    if (keep && grabbed == window) return;
    if (!keep && !grabbed) return;
    XLOCK();
    int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    if (!keep) {
        XUngrabPointer(_xwin.display, CurrentTime);
        grabbed = 0;
    } else if (viewable(_xwin.display, window)) {
        // The events Allegro's mouse reads go on reaching it (owner_events), and the pointer
        // cannot leave the window (confine_to).
        unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        int result = XGrabPointer(_xwin.display, window, True, events, GrabModeAsync, GrabModeAsync, window, None,
                                  CurrentTime);
        grabbed = result == GrabSuccess ? window : 0;
    }
    XSync(_xwin.display, False);
    XSetErrorHandler(before);
    XUNLOCK();
}
