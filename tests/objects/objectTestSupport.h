// Small helpers shared by the object tests: owned test bitmaps and a bare object.
#ifndef KORVATH_OBJECT_TEST_SUPPORT_H
#define KORVATH_OBJECT_TEST_SUPPORT_H

#include <allegro.h>

#include <memory>

#include "objects/object.h"

struct bitmapDeleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmapPtr = std::unique_ptr<BITMAP, bitmapDeleter>;

// A w x h bitmap in the current (32-bit) depth, filled with one colour.
inline bitmapPtr filledBitmap(int w, int h, int colour) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    return bitmapPtr(b);
}

inline int maskColour() { return makecol(255, 0, 255); }

// White: a random object colour has components of at most 254, so it never matches.
inline int unreachableColour() { return makecol(255, 255, 255); }

// True when both bitmaps have the same size and every pixel matches.
inline bool sameBitmaps(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// Counts the pixels of `b` that differ from `background`.
inline int countChanged(BITMAP* b, int background) {
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != background) ++n;
    return n;
}

// A plain rectangle with no behaviour, for the base class and collision tests.
class probe : public object {
public:
    probe(double px, double py, double w, double h, bool canCollide = true) {
        x = px;
        y = py;
        width = w;
        height = h;
        collidable = canCollide;
    }
    probe() = default;
    void draw(BITMAP*) override {}
    void update() override {}
    void destroy() override {}
    void command(int) override {}
};

// Any object class whose deletions are counted, to see destroy() delete itself.
template <typename T>
class counted : public T {
public:
    using T::T;
    ~counted() override { ++deletions(); }
    static int& deletions() {
        static int n = 0;
        return n;
    }
};

#endif
