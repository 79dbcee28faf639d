// "Reduce flashing": what the window shows brightens by at most a set step from one shown
// frame to the next, so a flash fades in; the game's own frame is never touched.
#ifndef GAMEHOST_FLASHLIMITER_H
#define GAMEHOST_FLASHLIMITER_H

#include <allegro.h>

class flashLimiter {
public:
    // The largest rise of the mean brightness (0 black .. 255 white) from one shown frame to
    // the next: from black to white takes about a second at 60 frames a second, far slower
    // than the three flashes a second that guidelines on photosensitive players warn of.
    // The game's own brightening (a blast's rings, the flash bomb's) rises by well under
    // one a frame and is never held back; the shop closing, a pause ending or a game
    // starting from the dimmed title rise by 5 to 15 at once, and fade in over a few frames.
    static constexpr double largestStep = 4.0;

    flashLimiter() = default;
    flashLimiter(const flashLimiter&) = delete;
    flashLimiter& operator=(const flashLimiter&) = delete;
    ~flashLimiter();

    // On: frames are limited from the next one on. Off: frames are shown as they are.
    void setOn(bool on);
    bool on() const { return limiting; }
    // Whether the brightness of what is shown is worked out even while off (for the status
    // file, which then tells a script how far a frame jumped).
    void setMeasuring(bool measure) { measuring = measure; }

    // The frame to show for `frame`: `frame` itself when off or when it brightens no more
    // than the step, else a picture of the limiter's own between the last one shown and
    // `frame`. `frame` is only read. The result lives until the next call.
    BITMAP* shown(BITMAP* frame);

    // The mean brightness of what was last shown, and the largest rise from one shown frame
    // to the next so far; 0 before anything was measured.
    double brightness() const { return last; }
    double largestRise() const { return rise; }

    // The mean brightness of a picture: Rec. 709 luminance of each pixel, 0..255.
    static double meanBrightness(BITMAP* picture);

private:
    bool fits(BITMAP* frame) const;
    void remember(BITMAP* picture);
    static void blend(BITMAP* from, BITMAP* to, double share, unsigned salt, BITMAP* into);

    bool limiting = false;
    bool measuring = false;
    bool started = false;   // `last` holds what was shown before
    double last = 0, rise = 0;
    BITMAP* previous = nullptr;  // the last picture shown
    BITMAP* mixed = nullptr;     // the picture shown instead of a frame too bright
    unsigned mixes = 0;          // how many were mixed, so that each mixes other pixels
};

#endif
