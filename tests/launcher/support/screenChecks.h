// Pixel checks the screen tests share: text drawn where it should be (compared with Allegro
// drawing the same text into a scratch picture), and nothing drawn outside 640x480.
#ifndef GAMEHOST_TESTS_SCREENCHECKS_H
#define GAMEHOST_TESTS_SCREENCHECKS_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uiStyle.h"

// True when, inside `area`, exactly the pixels Allegro lights for `text` at (left or centre
// `x`, `y`) have `colour` in `target`.
inline ::testing::AssertionResult textAt(BITMAP* target, const uiRect& area, const std::string& text, int x, int y,
                                         int colour, bool centred = true) {
    BITMAP* scratch = create_bitmap_ex(bitmap_color_depth(target), target->w, target->h);
    clear_to_color(scratch, makecol_depth(bitmap_color_depth(target), 1, 2, 3));
    if (centred)
        textout_centre_ex(scratch, font, text.c_str(), x, y, colour, -1);
    else
        textout_ex(scratch, font, text.c_str(), x, y, colour, -1);
    int lit = 0, wrong = 0;
    for (int j = area.y; j <= area.bottom(); ++j)
        for (int i = area.x; i <= area.right(); ++i) {
            bool expected = getpixel(scratch, i, j) == colour;
            lit += expected;
            if (expected != (getpixel(target, i, j) == colour)) ++wrong;
        }
    destroy_bitmap(scratch);
    if (lit == 0) return ::testing::AssertionFailure() << "'" << text << "' does not fall inside the area";
    if (wrong) return ::testing::AssertionFailure() << wrong << " pixels differ from '" << text << "'";
    return ::testing::AssertionSuccess();
}

// Draws with `draw` into a picture larger than the screen, filled with a colour no screen
// uses, and counts the pixels changed outside 640x480.
inline int drawnOutside(const std::function<void(BITMAP*)>& draw) {
    BITMAP* big = create_bitmap_ex(32, 900, 700);
    int sentinel = makecol32(1, 254, 3);
    clear_to_color(big, sentinel);
    draw(big);
    int changed = 0;
    for (int y = 0; y < big->h; ++y)
        for (int x = 0; x < big->w; ++x)
            if ((x >= uiStyle::screenW || y >= uiStyle::screenH) && getpixel(big, x, y) != sentinel) ++changed;
    destroy_bitmap(big);
    return changed;
}

#endif
