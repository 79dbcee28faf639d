// The keys a run without the title answers, heard on Allegro's own threads.
#include "loopKeys.h"

#include <allegro.h>

#include <atomic>

#include "keyTaps.h"
#include "replayViewer.h"
#include "snapshotSeries.h"

namespace {

// Allegro calls these from its own threads, so everything they touch is atomic.
std::atomic<int> pausePresses{0};
std::atomic<bool> pauseKeyDown{false};
std::atomic<bool> snapshotKeyDown{false};
std::atomic<bool> quitRequested{false};
std::atomic<bool> closeRequested{false};

void closeButtonPressed() {
    closeRequested.store(true);
    quitRequested.store(true);
}

// Sees every press and release, so a tap shorter than a frame still counts, and keyboard
// auto-repeat (presses without releases) does not toggle the pause again and again.
void keyEvent(int scancode) {
    replayViewer::keyEvent(scancode);
    keyTaps::note(scancode);
    bool released = (scancode & 0x80) != 0;
    int key = scancode & 0x7f;
    if (key == KEY_P) {
        if (released) {
            pauseKeyDown.store(false);
        } else if (!pauseKeyDown.exchange(true)) {
            pausePresses.fetch_add(1);
        }
    } else if (key == KEY_F12) {
        // Like P, a held key asks once.
        if (released)
            snapshotKeyDown.store(false);
        else if (!snapshotKeyDown.exchange(true))
            snapshotSeries::request();
    } else if (key == KEY_ESC && !released) {
        quitRequested.store(true);
    }
}

}  // namespace

void loopKeys::reset() {
    pausePresses.store(0);
    pauseKeyDown.store(false);
    snapshotKeyDown.store(false);
    quitRequested.store(false);
    closeRequested.store(false);
}

void loopKeys::hook() {
    reset();
    keyboard_lowlevel_callback = keyEvent;
    set_close_button_callback(closeButtonPressed);
}

void loopKeys::unhook() {
    keyboard_lowlevel_callback = nullptr;
    set_close_button_callback(nullptr);
}

int loopKeys::takePausePresses() { return pausePresses.exchange(0); }
bool loopKeys::quitAsked() { return quitRequested.load(); }
bool loopKeys::closed() { return closeRequested.load(); }
