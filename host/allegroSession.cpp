// Brings Allegro up for a game (window, timer, keyboard, mouse, sound) and down again.
#include "allegroSession.h"

#include <allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Sound drivers that find no card complain on stderr from deep inside their libraries;
// a game without sound is fine, so their chatter is hidden while the drivers are probed.
int installSoundQuietly() {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY);
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);

    int result = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    if (result != 0) result = install_sound(DIGI_NONE, MIDI_NONE, nullptr);

    // Allegro unloads its ALSA driver module at exit, which would take libasound with it
    // and strand the configuration ALSA keeps in its globals: leak checkers then report it
    // on every run. Pinning the library (only if the probe loaded it) keeps that reachable.
    dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);

    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
}

std::string displayProblem() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display: DISPLAY is not set (run it on a desktop, or under xvfb-run)";
    std::string why = allegro_error[0] ? std::string(" (") + allegro_error + ")" : "";
    return std::string("cannot use the X display '") + display + "'" + why;
}

}  // namespace

bool allegroSession::start() {
    // Allegro's X11 system driver needs a display; without one nothing else may be called.
    if (allegro_init() != 0) {
        error = displayProblem();
        return false;
    }
    running = true;
    if (install_timer() != 0) {
        error = std::string("cannot install the timer: ") + allegro_error;
        return false;
    }
    if (install_keyboard() != 0) {
        error = std::string("cannot install the keyboard: ") + allegro_error;
        return false;
    }
    if (install_mouse() < 0) {
        error = std::string("cannot install the mouse: ") + allegro_error;
        return false;
    }
    if (installSoundQuietly() != 0) {
        error = std::string("cannot install even silent sound: ") + allegro_error;
        return false;
    }
    const int depths[] = {32, 24, 16};
    for (int depth : depths) {
        set_color_depth(depth);
        if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0) == 0) return true;
    }
    error = std::string("cannot open a ") + std::to_string(width) + "x" + std::to_string(height) +
            " window: " + allegro_error;
    return false;
}

void allegroSession::finish() {
    if (!running) return;
    running = false;
    allegro_exit();
}
