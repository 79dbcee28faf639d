// Records the Allegro drawing calls made on one memory bitmap (and every translucency
// blender chosen meanwhile) and replays them alone: the drawing a frame cannot do without.
#ifndef KORVATH_BENCH_DRAWRECORDER_H
#define KORVATH_BENCH_DRAWRECORDER_H

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class drawRecorder {
public:
    // Records every call made through `target`'s drawing table, and every set_trans_blender,
    // until stop(). One recorder records at a time.
    void start(BITMAP* target);
    void stop();

    // Makes the recorded calls again, in their order, on `target`.
    void replay(BITMAP* target) const;

    std::size_t calls() const { return log.size(); }
    // The calls and their arguments mixed into one word: equal words, equal drawing.
    std::uint64_t hash() const;

    // One recorded call: which entry, a pointer argument, and up to nine integers.
    struct call {
        int kind;
        const void* pointer;
        int a[9];
    };

private:
    std::vector<call> log;
    BITMAP* recorded = nullptr;
    GFX_VTABLE* original = nullptr;
};

#endif
