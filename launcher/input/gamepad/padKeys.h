// A gamepad's buttons and ways as the launcher's screens take them: as key presses. On a
// screen the d-pad or stick is Up, Down, Left and Right (repeating while held), accept is
// Enter and back is Esc; everywhere Start is P and Back/Select Esc. The keys reach both
// Allegro's low-level key callback (which counts the presses that switch something) and its
// key buffer, so a screen that reads keys works by pad with no change.
#ifndef GAMEHOST_PADKEYS_H
#define GAMEHOST_PADKEYS_H

#include "controlBindings.h"
#include "gamepad.h"

class padKeys {
public:
    // Updates a way must be held before it repeats, and between repeats.
    static constexpr int repeatDelay = 24;
    static constexpr int repeatEvery = 6;

    // One update of the pad, just polled. `onScreen`: a launcher screen is up (else a game is
    // played, where the pad's ways and fire buttons are the pointer's).
    void update(const gamepad& pad, const controlBindings& bindings, bool onScreen);

    // Presses and lets go of `scancode`, as the keyboard would have.
    static void send(int scancode, int ascii);

private:
    int way = 0;   // the KEY_* code of the way held, 0 for none
    int heldFor = 0;
};

#endif
