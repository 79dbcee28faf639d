// Brings Allegro up for a game (window, keyboard, mouse, sound; or no display at all) and
// down again.
#include "allegroSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <allegro.h>
#include <xalleg.h>
#include <allegro/platform/aintunix.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "windowGrab.h"
#include "windowIcon.h"

namespace {

// How desktops know a game's window: by its class (WM_CLASS), which a desktop entry names
// in StartupWMClass, and by the icon property they read today (_NET_WM_ICON); Allegro sets
// neither for us, only its own class name and an old-style icon pixmap. Both come from the
// game's icon, named after the game's folder: class "Korvath", instance "korvath".
void nameWindowClass() {
    const windowIcon* icon = windowIcon::active();
    if (!icon || icon->gameName().empty()) return;
    std::string instance = icon->gameName(), kind = instance;
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    xwin_set_window_name(instance.c_str(), kind.c_str());
}

// Set on every window Allegro makes (F11 makes a new one), on Allegro's own connection
// under its lock, as the focus is asked (windowGrab), so that its input thread is not
// reading from it meanwhile: a connection of our own would cost the start a connection's
// set-up.
void giveWindowItsIcon() {
    const windowIcon* icon = windowIcon::active();
    // The window managers see: Allegro draws into a child of it (and full screen into
    // another window again).
    Window target = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (!icon || !target || !_xwin.display) return;
    std::vector<unsigned long> data = windowIcon::netWmIcon(icon->image());
    XLOCK();
    Atom property = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
    XChangeProperty(_xwin.display, target, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(_xwin.display);
    XUNLOCK();
}

}  // namespace

namespace {

// Sound drivers that find no card complain on stderr from deep inside their libraries;
// a game without sound is fine, so their chatter is hidden while the drivers are probed.
int installSoundQuietly(bool& silentOut) {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY);
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);

    int result = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    if (result != 0) result = install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    // Detection that finds no card settles for the silent driver and still succeeds.
    bool silent = result == 0 && (!digi_driver || digi_driver->id == DIGI_NONE);

    // Allegro unloads its ALSA driver module at exit, which would take libasound with it
    // and strand the configuration ALSA keeps in its globals: leak checkers then report it
    // on every run. Pinning the library (only if the probe loaded it) keeps that reachable.
    dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);

    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    // Said by sayNoSoundDevice(), once what can still stop the run has been checked.
    silentOut = silent;
    return result;
}

// Without a graphics mode SCREEN_W and SCREEN_H are 0, and a game that sizes its drawing by
// them draws nothing. A headless run has no screen, but stands in a driver that only gives
// the size, so the game draws exactly the frame it draws in a window. Nothing else of it is
// ever called: there is no screen bitmap, and it is taken away before Allegro shuts down.
GFX_DRIVER headlessScreen;

void prepareHeadlessScreen() {
    headlessScreen = GFX_DRIVER();
    headlessScreen.id = AL_ID('H', 'L', 'S', 'S');
    headlessScreen.name = headlessScreen.desc = headlessScreen.ascii_name = "headless";
    headlessScreen.w = allegroSession::width;
    headlessScreen.h = allegroSession::height;
    headlessScreen.linear = TRUE;
}

std::string displayProblem() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display: DISPLAY is not set (run it on a desktop, or under xvfb-run)";
    std::string why = allegro_error[0] ? std::string(" (") + allegro_error + ")" : "";
    return std::string("cannot use the X display '") + display + "'" + why;
}


// The X server went away (killed, or the session closed). Xlib's own handler prints its
// message and calls exit(), whose clean-up then runs under Allegro's still-running threads
// and crashes. Nothing can be drawn or saved any more: say so in one line and leave at once.
int displayLost(Display*) {
    static const char message[] = "gamehost: the X display has gone away; stopping\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

}  // namespace

bool allegroSession::start(kind mode, int scale) {
    how = mode;
    factor = 1;
    if (how == kind::headless) {
        // No display, no timer thread (the host's clock is the timer), no input devices.
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
            error = std::string("cannot start Allegro without a display: ") + allegro_error;
            return false;
        }
        running = true;
        set_color_depth(32);
        // Without a display Allegro lays 32-bit pixels out as blue-green-red, where X11 gives
        // red-green-blue. Translucent drawing rounds each channel by its place in the pixel,
        // so only the X11 layout blends to the very same frame a window shows.
        _rgb_r_shift_32 = 16;
        _rgb_g_shift_32 = 8;
        _rgb_b_shift_32 = 0;
        _rgb_a_shift_32 = 24;
        if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
            error = std::string("cannot install silent sound: ") + allegro_error;
            return false;
        }
        prepareHeadlessScreen();
        gfx_driver = &headlessScreen;
        fakeScreen = true;
        return true;
    }
    // Allegro's X11 system driver makes its window as it starts: the window's class first.
    nameWindowClass();
    // Allegro's X11 system driver needs a display; without one nothing else may be called.
    if (allegro_init() != 0) {
        error = displayProblem();
        return false;
    }
    running = true;
    XSetIOErrorHandler(displayLost);
    if (install_timer() != 0) {
        error = std::string("cannot install the timer: ") + allegro_error;
        return false;
    }
    if (install_keyboard() != 0) {
        error = std::string("cannot install the keyboard: ") + allegro_error;
        return false;
    }
    if (how != kind::headless && install_mouse() < 0) {
        error = std::string("cannot install the mouse: ") + allegro_error;
        return false;
    }
    if (installSoundQuietly(noDevice) != 0) {
        error = std::string("cannot install even silent sound: ") + allegro_error;
        return false;
    }
    factor = scale > 0 ? scale : largestScale(false);
    const int depths[] = {32, 24, 16};
    for (int depth : depths) {
        set_color_depth(depth);
        if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, width * factor, height * factor, 0, 0) == 0) {
            XSetIOErrorHandler(displayLost);  // in case the driver set one of its own
            giveWindowItsIcon();
            windowGrab::askForFocus();
            return true;
        }
    }
    error = std::string("cannot open a ") + std::to_string(width * factor) + "x" + std::to_string(height * factor) +
            " window: " + allegro_error;
    return false;
}

int allegroSession::largestScale(bool fullScreen) {
    int deskW = 0, deskH = 0;
    if (get_desktop_resolution(&deskW, &deskH) != 0 || deskW <= 0 || deskH <= 0) return 1;
    const int room = fullScreen ? 0 : 80;
    int s = 1;
    while (s < 8 && width * (s + 1) <= deskW && height * (s + 1) + room <= deskH) ++s;
    return s;
}

bool allegroSession::rescale(int scale, bool fullScreen) {
    if (!running || how == kind::headless || scale < 1) return false;
    int card = fullScreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    if (set_gfx_mode(card, width * scale, height * scale, 0, 0) == 0) {
        factor = scale;
        full = fullScreen;
        giveWindowItsIcon();
        windowGrab::askForFocus();
        return true;
    }
    error = std::string("cannot open a ") + (fullScreen ? "full screen " : "") + std::to_string(width * scale) + "x" +
            std::to_string(height * scale) + (fullScreen ? " mode" : " window") +
            (allegro_error[0] ? std::string(": ") + allegro_error : std::string());
    if (set_gfx_mode(full ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED, width * factor, height * factor, 0, 0) == 0) {
        giveWindowItsIcon();
        windowGrab::askForFocus();
    }
    return false;
}

void allegroSession::sayNoSoundDevice() {
    // Said once, after the drivers' own chatter is gone: the player may wonder why all is quiet.
    if (noDevice && !soundSaid) std::fprintf(stderr, "gamehost: no sound device answered; playing without sound\n");
    soundSaid = true;
}

void allegroSession::finish() {
    if (!running) return;
    running = false;
    if (fakeScreen && gfx_driver == &headlessScreen) gfx_driver = nullptr;
    fakeScreen = false;
    allegro_exit();
}
