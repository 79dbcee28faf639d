// "Reduce flashing": a flash shown through the limiter rises by at most its step a frame and
// still arrives; darkening and steady frames pass as they are; the game's frame is only read.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "flashLimiter.h"

namespace {

struct picture {
    BITMAP* bitmap;
    explicit picture(int depth = 32) : bitmap(create_bitmap_ex(depth, 64, 48)) {}
    ~picture() { destroy_bitmap(bitmap); }
    picture& fill(int r, int g, int b) {
        clear_to_color(bitmap, makecol_depth(bitmap_color_depth(bitmap), r, g, b));
        return *this;
    }
};

bool samePixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

}  // namespace

TEST(flashLimiterBrightness, weighsTheChannelsAsTheEyeDoes) {
    picture p;
    EXPECT_DOUBLE_EQ(flashLimiter::meanBrightness(p.fill(0, 0, 0).bitmap), 0.0);
    EXPECT_NEAR(flashLimiter::meanBrightness(p.fill(255, 255, 255).bitmap), 255.0, 1e-9);
    EXPECT_NEAR(flashLimiter::meanBrightness(p.fill(0, 255, 0).bitmap), 255 * 0.7152, 1e-9);
    EXPECT_NEAR(flashLimiter::meanBrightness(p.fill(0, 0, 255).bitmap), 255 * 0.0722, 1e-9);
    // Half the picture white: half the brightness.
    p.fill(0, 0, 0);
    rectfill(p.bitmap, 0, 0, 31, 47, makecol32(255, 255, 255));
    EXPECT_NEAR(flashLimiter::meanBrightness(p.bitmap), 127.5, 1e-9);
}

// A flash from black to white and back, the flash bomb's in small, in each colour depth a
// window may have.
TEST(flashLimiterOn, aFlashFadesInByTheStepAndDarkeningIsShownAtOnce) {
    for (int depth : {32, 16}) {
        flashLimiter limiter;
        limiter.setOn(true);
        picture black(depth), white(depth), frame(depth);
        black.fill(0, 0, 0);
        white.fill(255, 255, 255);
        EXPECT_EQ(limiter.shown(black.bitmap), black.bitmap) << "the first frame has nothing to rise from";
        std::vector<double> shownBrightness;
        for (int i = 0; i < 90; ++i) {
            blit(white.bitmap, frame.bitmap, 0, 0, 0, 0, 64, 48);
            BITMAP* shown = limiter.shown(frame.bitmap);
            shownBrightness.push_back(flashLimiter::meanBrightness(shown));
            EXPECT_TRUE(samePixels(frame.bitmap, white.bitmap)) << "the game's frame is left as it was";
        }
        double before = 0;
        for (std::size_t i = 0; i < shownBrightness.size(); ++i) {
            EXPECT_LE(shownBrightness[i] - before, flashLimiter::largestStep) << "frame " << i << ", depth " << depth;
            before = shownBrightness[i];
        }
        EXPECT_GT(shownBrightness[0], 0.0) << "it brightens from the first frame";
        EXPECT_NEAR(shownBrightness.back(), 255.0, 1.0) << "and arrives within a second and a half";
        EXPECT_LE(limiter.largestRise(), flashLimiter::largestStep);
        // Back to black at once: only brightening is held back.
        EXPECT_EQ(limiter.shown(black.bitmap), black.bitmap);
        EXPECT_DOUBLE_EQ(limiter.brightness(), 0.0);
    }
}

TEST(flashLimiterOn, smallStepsPassUnchanged) {
    flashLimiter limiter;
    limiter.setOn(true);
    picture p;
    for (int level = 0; level <= 255; level += 3) {
        p.fill(level, level, level);
        EXPECT_EQ(limiter.shown(p.bitmap), p.bitmap) << level;
    }
}

TEST(flashLimiterOff, showsTheFrameItselfAndMeasuresOnlyWhenAsked) {
    picture black, white;
    black.fill(0, 0, 0);
    white.fill(255, 255, 255);
    flashLimiter quiet;
    EXPECT_EQ(quiet.shown(black.bitmap), black.bitmap);
    EXPECT_EQ(quiet.shown(white.bitmap), white.bitmap);
    EXPECT_DOUBLE_EQ(quiet.largestRise(), 0.0) << "nothing measured unless asked";
    flashLimiter measured;
    measured.setMeasuring(true);
    EXPECT_EQ(measured.shown(black.bitmap), black.bitmap);
    EXPECT_EQ(measured.shown(white.bitmap), white.bitmap);
    EXPECT_NEAR(measured.largestRise(), 255.0, 1e-9) << "the whole flash, shown as it came";
}
