// Brings Allegro up for a game (window, timer, keyboard, mouse, sound) and down again.
#ifndef GAMEHOST_ALLEGROSESSION_H
#define GAMEHOST_ALLEGROSESSION_H

#include <string>

class allegroSession {
public:
    static const int width = 640;
    static const int height = 480;

    allegroSession() = default;
    allegroSession(const allegroSession&) = delete;
    allegroSession& operator=(const allegroSession&) = delete;
    ~allegroSession() { finish(); }

    // Opens the window and installs every driver a game relies on; false with `error`.
    bool start();

    // Shuts Allegro down; safe to call when start failed or was never called.
    void finish();

    std::string error;

private:
    bool running = false;
};

#endif
