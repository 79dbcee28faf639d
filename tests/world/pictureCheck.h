// Owned test bitmaps and pixel comparisons shared by the world, plug-in and window tests.
#ifndef KORVATH_TEST_PICTURECHECK_H
#define KORVATH_TEST_PICTURECHECK_H

#include <allegro.h>

#include <memory>
#include <string>

struct testBitmapDeleter {
    void operator()(BITMAP* b) const {
        if (b) destroy_bitmap(b);
    }
};
using testBitmap = std::unique_ptr<BITMAP, testBitmapDeleter>;

// A w x h memory bitmap in the current colour depth, cleared to `colour`.
inline testBitmap canvas(int w, int h, int colour) {
    testBitmap b(create_bitmap(w, h));
    clear_to_color(b.get(), colour);
    return b;
}

// The first pixel where the two bitmaps differ, as "(x, y)", or an empty text when they
// have the same size and the same pixels.
inline std::string firstDifference(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h)
        return "sizes " + std::to_string(a->w) + "x" + std::to_string(a->h) + " and " + std::to_string(b->w) + "x" +
               std::to_string(b->h);
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// How many pixels of `b` are not `colour`.
inline int pixelsOtherThan(BITMAP* b, int colour) {
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != colour) ++n;
    return n;
}

#endif
