// The keys a run without the title answers, heard on Allegro's own threads: P (each press
// counted once, however long it is held), F12, Esc and the window's close button; every
// press also reaches the replay viewer.
#ifndef GAMEHOST_LOOPKEYS_H
#define GAMEHOST_LOOPKEYS_H

class loopKeys {
public:
    // Forgets every earlier press and hooks Allegro's keyboard and close button.
    static void hook();
    // Forgets every earlier press without hooking anything (a run without a window).
    static void reset();
    static void unhook();

    // P presses since the last call.
    static int takePausePresses();
    // Esc or the close button.
    static bool quitAsked();
    // The close button (Esc is not a close).
    static bool closed();
};

#endif
