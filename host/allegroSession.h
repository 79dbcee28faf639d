// Brings Allegro up for a game (window, keyboard, mouse, sound; or no display at all) and
// down again.
#ifndef GAMEHOST_ALLEGROSESSION_H
#define GAMEHOST_ALLEGROSESSION_H

#include <string>

class allegroSession {
public:
    static const int width = 640;
    static const int height = 480;

    enum class kind {
        window,        // a window with the player's keyboard and mouse
        replayWindow,  // a window and keyboard, but no mouse of X's: the input comes from a file
        headless,      // no display at all: memory bitmaps, silent sound
    };

    allegroSession() = default;
    allegroSession(const allegroSession&) = delete;
    allegroSession& operator=(const allegroSession&) = delete;
    ~allegroSession() { finish(); }

    // Installs every driver a game of this kind relies on; false with `error`.
    bool start(kind how);

    // Shuts Allegro down; safe to call when start failed or was never called.
    void finish();

    bool windowed() const { return how != kind::headless; }
    std::string error;

private:
    bool running = false;
    bool fakeScreen = false;
    kind how = kind::window;
};

#endif
