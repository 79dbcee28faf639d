// Keys that switch something act once per press: the keyboard's own repeat of a held key
// would otherwise pause and resume, or play again, over and over; yet a key let go and
// pressed again within one frame (Esc Esc, P P) is two presses and acts twice.
#ifndef GAMEHOST_SINGLEPRESS_H
#define GAMEHOST_SINGLEPRESS_H

#include "uiEvent.h"

class singlePress {
public:
    singlePress() = default;
    singlePress(const singlePress&) = delete;
    singlePress& operator=(const singlePress&) = delete;
    // Gives Allegro's low-level key callback back if it is still ours.
    ~singlePress();

    // Called once a frame, before `acts`: takes Allegro's low-level key callback, again
    // after a screen that had it for itself (a recording watched in the window), and then
    // starts from the keys down at that moment.
    void watch();
    // Whether `press` (from the keyboard buffer) acts: a switching key acts once for each
    // time it went down, never for the repeats of a key held.
    bool acts(const uiEvent& press);

    // Allegro's low-level callback: every press and release as it happens, a release with
    // 0x80 set, a repeat as another press without a release; called from Allegro's thread
    // before the key reaches the buffer.
    static void keyEvent(int scancode);
};

#endif
