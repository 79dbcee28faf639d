// The yardsticks every frame of the suite is weighed against, taken in the same run: a bare
// 640x480 memory blit, one random number as the library and the game draw it, and the
// steps (atan2 and sincos) of one update replayed alone.
#ifndef KORVATH_FRAMEYARDSTICKS_H
#define KORVATH_FRAMEYARDSTICKS_H

#include <allegro.h>

#include <memory>
#include <vector>

#include "world/gameWorld.h"

class frameYardsticks {
public:
    struct bitmapDeleter {
        void operator()(BITMAP* b) const { destroy_bitmap(b); }
    };
    using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

    // The bare blit every frame ratio is measured against, in microseconds.
    static double blitUs();
    // One call of the C library's rand() as it is.
    static double libraryRandUs();
    // One random number as the game draws it.
    static double randUs();

    // The steps (one atan2 and one sincos each) the coming update takes, as the distances they
    // are taken over: every missile in flight, and every particle whose wait is over and that is
    // not dying this update. That includes the ring particles already home: they go on stepping
    // about their blast's centre, where they still count for hits, until the whole ring is
    // released. Nothing steps while a phase message runs or the shop is open.
    struct stepInput {
        double dy, dx;
    };
    static void stepsInNextUpdate(const gameWorld& w, std::vector<stepInput>& out);
    // Those steps replayed alone, in microseconds.
    static double replaySteps(const std::vector<stepInput>& steps);
};

#endif
