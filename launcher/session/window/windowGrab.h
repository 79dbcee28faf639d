// What the launcher asks of the X server for its window: the keyboard's focus when a window
// opens, and the pointer kept inside the window while a game is played.
#ifndef GAMEHOST_WINDOWGRAB_H
#define GAMEHOST_WINDOWGRAB_H

class windowGrab {
public:
    windowGrab() = default;
    windowGrab(const windowGrab&) = delete;
    windowGrab& operator=(const windowGrab&) = delete;
    ~windowGrab() { confine(false); }

    // Gives the keyboard to the window Allegro has just opened. Without a window manager
    // (a bare X server, a kiosk) nobody else does, and keys go to whatever the pointer is
    // over until the player moves it onto the window. Nothing happens without a window.
    static void askForFocus();

    // Keeps the pointer inside the window (true) or lets it go (false). Asked every frame:
    // it only talks to the X server when something changed, and takes the pointer again
    // when the window is a new one (F11) or a grab was refused (another program held it).
    void confine(bool keep);
    bool confining() const { return grabbed != 0; }

private:
    unsigned long grabbed = 0;  // the window the pointer is kept in; 0: free
};

#endif
