// Key presses too short for a look once an update: a key pressed and let go between two of
// the launcher's looks at Allegro's key[] (a machine busy for longer than the press) would
// be lost, so each press is noted as it happens and a look that finds the key up still sees
// it held once.
#ifndef GAMEHOST_KEYTAPS_H
#define GAMEHOST_KEYTAPS_H

#include <chrono>

class keyTaps {
public:
    using clock = std::chrono::steady_clock;

    // From the keyboard's low-level callback (Allegro's thread): a scancode, a release with
    // 0x80 set. Only presses are noted.
    static void note(int scancode, clock::time_point at = clock::now());
    // Whether `code` went down since the last look at it, and not so long ago that the press
    // belongs to another moment (one made while nobody looked, in a pause, is not a shot
    // later). The look forgets the press.
    static bool take(int code, clock::time_point now = clock::now());
    // Forgets every press: a screen that reads the keys its own way has had them.
    static void forget();

    // How old a press may be and still count.
    static constexpr std::chrono::milliseconds fresh{250};
};

#endif
