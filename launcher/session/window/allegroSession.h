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
        replayWindow,  // a window, keyboard and the player's pointer (for the viewer's timeline):
                       // the game's input comes from a file
        headless,      // no display at all: memory bitmaps, silent sound
    };

    allegroSession() = default;
    allegroSession(const allegroSession&) = delete;
    allegroSession& operator=(const allegroSession&) = delete;
    ~allegroSession() { finish(); }

    // Installs every driver a game of this kind relies on; false with `error`. A window
    // shows the 640x480 game `scale` times as large; 0 asks for the largest scale whose
    // window fits the desktop.
    bool start(kind how, int scale = 1);

    // Opens the window again at another scale, or full screen at that scale. False with
    // `error` if the driver refuses; the old mode is then back (if it can be).
    bool rescale(int scale, bool fullScreen);
    bool fullScreen() const { return full; }
    // The largest whole scale the desktop holds: whole for full screen, with room for the
    // desktop's panels and the window's frame for a window.
    static int largestScale(bool fullScreen);

    // Shuts Allegro down; safe to call when start failed or was never called.
    void finish();

    bool windowed() const { return how != kind::headless; }
    // True when a window's sound found no device and plays into the silent driver.
    bool noSoundDevice() const { return noDevice; }
    // Tells the player, once, that no sound device answered: called once the run is sure to
    // go on, so that a run refused (--watch of an entry that is not there) says only why.
    void sayNoSoundDevice();
    // The window's scale (1 without a window).
    int scale() const { return factor; }
    std::string error;

private:
    bool running = false;
    bool fakeScreen = false;
    kind how = kind::window;
    int factor = 1;
    bool full = false;
    bool noDevice = false;
    bool soundSaid = false;
};

#endif
