// The window's callbacks and F11: a switch makes a new window, which gets its title, close
// button and focus handling again.
#include "windowSwitch.h"

#include <atomic>

#include "programExit.h"

namespace {

const programExit host("gamehost");

// Allegro calls these from its own threads.
std::atomic<bool> closePressed{false};
std::atomic<bool> focusLost{false};

void closeButton() { closePressed.store(true); }
void switchedOut() { focusLost.store(true); }

}  // namespace

void windowSwitch::watch() {
    set_close_button_callback(closeButton);
    // The game is paused, not frozen, when the player looks elsewhere: the launcher keeps
    // running in the background and says so.
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) set_display_switch_callback(SWITCH_OUT, switchedOut);
}

void windowSwitch::takeOver() {
    closePressed.store(false);
    focusLost.store(false);
    watch();
}

void windowSwitch::release() {
    remove_display_switch_callback(switchedOut);
    set_close_button_callback(nullptr);
}

bool windowSwitch::closed() const { return closePressed.load(); }
// The window a switch left behind says it lost the focus when the X server gets round to it,
// which on a busy machine is after the new window took over: a loss that close to a switch is
// that window's, and no reason to pause the game.
bool windowSwitch::lostFocus() { return focusLost.exchange(false) && sinceF11 >= switchSettling; }
void windowSwitch::forgetFocus() { focusLost.store(false); }

bool windowSwitch::pressF11(const std::string& title, screenNote& note) {
    // Switching forgets the keys held in the old window, and the new one is told of the F11
    // still down as of a fresh press: that press must not switch back.
    bool kept = sinceF11 < switchSettling || toggle(title, note);
    sinceF11 = 0;
    return kept;
}

void windowSwitch::settle(int updates) {
    if (sinceF11 < switchSettling) sinceF11 += updates;
}

// Full screen at the window's scale where the driver allows it, else the window stays (or
// comes back) and a note says so.
bool windowSwitch::toggle(const std::string& title, screenNote& note) {
    if (!allegro) return true;
    bool wanted = !allegro->fullScreen();
    // Full screen fills as much of the screen as whole scales allow; the window comes back
    // at the scale it had.
    int scale = wanted ? allegroSession::largestScale(true) : windowScale;
    // The old window loses the focus to the new one: that is no reason to pause the game.
    remove_display_switch_callback(switchedOut);
    if (!allegro->rescale(scale, wanted)) {
        note.show(wanted ? "Full screen is not available here" : "Cannot go back to the window");
        if (!screen) {
            host.say(allegro->error);
            error = allegro->error;
            return false;
        }
    }
    mouse->rescale(allegro->scale());
    // The next start opens the way the player left it.
    if (settings && allegro->fullScreen() == wanted) {
        settings->setFullScreen(wanted);
        if (!settings->save()) {
            host.say(settings->error);
            note.show(settings->errorToShow());
        }
    }
    set_window_title(title.c_str());
    focusLost.store(false);
    watch();
    return true;
}

void windowSwitch::show(BITMAP* frame) const {
    if (!screen) return;
    const int shown = scale();
    if (shown > 1)
        stretch_blit(frame, screen, 0, 0, frame->w, frame->h, 0, 0, frame->w * shown, frame->h * shown);
    else
        blit(frame, screen, 0, 0, 0, 0, frame->w, frame->h);
}
