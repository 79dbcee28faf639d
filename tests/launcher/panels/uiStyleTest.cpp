// The screens' shared drawing: dimming halves every channel in every colour depth, words
// wrap at spaces, long texts are cut, big text is the font scaled up.
#include "screenChecks.h"
#include "uiStyle.h"
#include "uiTestSupport.h"

namespace {

// The parameter is the colour depth in bits per pixel.
class dimming : public ::testing::TestWithParam<int> {};

TEST_P(dimming, halvesEveryChannelOfEveryPixel) {
    int depth = GetParam();
    BITMAP* frame = create_bitmap_ex(depth, 64, 48);
    struct { int r, g, b; } colours[] = {{255, 255, 255}, {200, 100, 50}, {0, 0, 0}, {16, 240, 128}, {255, 0, 255}};
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            // Every row starts three colours further on, so neighbours differ both across and
            // down: row 0 begins with colour 0, row 1 with colour 3. A pixel halved together with
            // its neighbour's bits would show.
            const auto& c = colours[(x + y * 3) % 5];
            putpixel(frame, x, y, makecol_depth(depth, c.r, c.g, c.b));
        }
    // Dimming works in place, so the old pixels are kept in a copy of the same depth, which the
    // blit fills without converting colours.
    BITMAP* before = create_bitmap_ex(depth, frame->w, frame->h);
    blit(frame, before, 0, 0, 0, 0, frame->w, frame->h);
    uiStyle::dim(frame);
    int wrong = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            // The old value is read back from the copy rather than taken from the table, so what
            // was lost in storing the colour is not blamed on the dimming.
            int a = getpixel(before, x, y), b = getpixel(frame, x, y);
            // Channels narrower than 8 bits lose their lowest bit: allow what that can cost.
            int slack = depth >= 24 ? 0 : 8;
            // At 16 bits, a full red of 31 halves to 15, which reads back as 123 where 255 / 2
            // gives 127: off by 4, within the slack of 8. Misses are counted, so a broken depth
            // gives one failure and not thousands.
            if (std::abs(getr_depth(depth, a) / 2 - getr_depth(depth, b)) > slack ||
                std::abs(getg_depth(depth, a) / 2 - getg_depth(depth, b)) > slack ||
                std::abs(getb_depth(depth, a) / 2 - getb_depth(depth, b)) > slack)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // Fixed values beside the computed ones: pixel 0 was white, and 255 halves to 127, rounded
    // down; pixel 1 was 200, 100, 50.
    if (depth == 32) {
        EXPECT_EQ(getpixel(frame, 0, 0), makecol32(127, 127, 127));
        EXPECT_EQ(getpixel(frame, 1, 0), makecol32(100, 50, 25));
    }
    destroy_bitmap(before);
    destroy_bitmap(frame);
}

INSTANTIATE_TEST_SUITE_P(depths, dimming, ::testing::Values(32, 24, 16, 15));

// Every pixel has to match exactly, so a single row or column left out at full size fails.
TEST(dimming, reachesEveryRowOfAScreenSizedFrame) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol32(200, 200, 200));
    uiStyle::dim(frame);
    EXPECT_EQ(countColour(frame, 0, 0, 640, 480, makecol32(100, 100, 100)), 640 * 480);
    destroy_bitmap(frame);
}

TEST(wrapping, breaksAtSpacesWithinTheWidth) {
    using lines = std::vector<std::string>;
    // At width 6 the sixteen letters of the long word are cut into 6, 6 and 4, and the last piece
    // still has room for " b". A blank line in the text is kept as an empty line, but a break at
    // the very end adds none.
    struct { const char* text; std::size_t width; lines expected; } cases[] = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"one  two", 20, {"one two"}},
        {"a verylongwordhere b", 6, {"a", "verylo", "ngword", "here b"}},
        {"first\nsecond line", 8, {"first", "second", "line"}},
        {"para\n\nafter", 10, {"para", "", "after"}},
        {"ends with a break\n", 40, {"ends with a break"}},
        {"anything", 0, {}},
    };
    for (const auto& c : cases) {
        lines got = uiStyle::wrap(c.text, c.width);
        EXPECT_EQ(got, c.expected) << c.text;
        for (const std::string& line : got) EXPECT_LE(line.size(), c.width) << c.text;
    }
}

// The mark counts towards the width: at 5, four letters and the dot. A text of exactly the width
// stays whole.
TEST(fitting, cutsWithAMark) {
    struct { const char* text; std::size_t width; const char* expected; } cases[] = {
        {"Korvath", 10, "Korvath"}, {"Korvath", 7, "Korvath"}, {"Korvath", 5, "Korv."}, {"Korvath", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(uiStyle::fit(c.text, c.width), c.expected) << c.text << " " << c.width;
}

TEST(bigText, isTheFontScaledAroundItsCentreWithAShadow) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    for (int scale : {1, 2, 3, 4}) {
        clear_to_color(frame, makecol(0, 0, 0));
        int yellow = makecol(255, 255, 0);
        uiStyle::bigText(frame, "KORVATH", 320, 100, scale, yellow);
        // The edges start beyond the opposite sides, so the first yellow pixel replaces them all.
        // With nothing drawn the edge checks would still pass; the count of lit pixels is what
        // fails then.
        int left = 640, right = -1, top = 480, bottom = -1, lit = 0, shadow = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                int c = getpixel(frame, x, y);
                if (c == yellow) {
                    ++lit;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                } else if (c != makecol(0, 0, 0)) {
                    ++shadow;
                }
            }
        // Seven letters of 8 pixels each: 224 wide at scale 4, so from 208 to 432. The height
        // given is the top of the text, not its middle.
        int w = 7 * 8 * scale;
        EXPECT_GE(left, 320 - w / 2) << scale;
        EXPECT_LE(right, 320 + w / 2) << scale;
        EXPECT_GE(top, 100) << scale;
        EXPECT_LT(bottom, 100 + 8 * scale) << scale;
        BITMAP* plain = create_bitmap_ex(32, 64, 8);
        clear_to_color(plain, 0);
        textout_ex(plain, font, "KORVATH", 0, 0, yellow, -1);
        // Each pixel of the plain font becomes a square, 9 pixels at scale 3. An exact match also
        // shows that the shadow covers none of the letters.
        EXPECT_EQ(lit, scale * scale * countColour(plain, 0, 0, 64, 8, yellow)) << scale;
        EXPECT_GT(shadow, 0) << scale;
        destroy_bitmap(plain);
    }
    destroy_bitmap(frame);
}

}  // namespace
