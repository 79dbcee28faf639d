// Particles on the screen: when they are visible, their colour changes, where their
// pixel lands and the blender they leave behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "objectTestSupport.h"
#include "objects/particle.h"
#include "particleFixture.h"

namespace {

// Start and target are the same point here, so the particle stands still. Its delay does not run
// out as a moving particle's does: with delay 5 and not visible, it is still hidden after ten
// updates.
TEST_F(particleTest, isDrawnOnlyWithDelayZeroOrVisibleWhileWaiting) {
    struct c {
        int delay;
        bool visible, drawn;
    };
    for (const c k : {c{0, false, true}, c{5, false, false}, c{5, true, true}}) {
        bitmapPtr target = filledBitmap(20, 20, unreachableColour());
        auto p = pixelParticle(3, 4, 3, 4, k.delay, false, k.visible);
        p->lifetime = 50;
        // Ten updates go past the delay of 5 but stay short of the twentieth, when the colour
        // would change.
        for (int u = 0; u < 10; ++u) p->update();
        p->draw(target.get());
        EXPECT_EQ(getpixel(target.get(), 3, 4) == p->colour, k.drawn) << k.delay << k.visible;
        EXPECT_EQ(countChanged(target.get(), unreachableColour()), k.drawn ? 1 : 0);
    }
}

TEST_F(particleTest, waitingParticleIsHiddenUntilItsDelayHasRun) {
    struct c {
        int delay;
        bool visible;
    };
    for (const c k : {c{0, false}, c{15, false}, c{15, true}, c{3, false}}) {
        auto p = pixelParticle(5, 5, 200, 5, k.delay, false, k.visible, 1.0, 0.1);
        bitmapPtr target = filledBitmap(40, 20, unreachableColour());
        // Drawing comes before updating, so at step u the particle has had exactly u updates. With
        // delay 15 and not visible, steps 0 to 14 show nothing and step 15 shows the pixel; with
        // delay 0 the single step already shows it.
        for (int u = 0; u <= k.delay; ++u) {
            // Without a fresh background, a pixel left by an earlier step would still be counted.
            clear_to_color(target.get(), unreachableColour());
            p->draw(target.get());
            const bool shown = countChanged(target.get(), unreachableColour()) == 1;
            EXPECT_EQ(shown, k.visible || u == k.delay)
                << "delay " << k.delay << " after " << u << " updates";
            p->update();
        }
    }
}

TEST_F(particleTest, pixelColourChangesEveryTwentyUpdatesFromThreeRandCalls) {
    for (bool stationary : {true, false}) {
        // The moving particle's delay of 1000 outlasts the 40 updates of both rounds, so the
        // colour change is checked while it waits.
        auto p = stationary ? pixelParticle(5, 5, 5, 5) : pixelParticle(5, 5, 500, 5, 1000);
        p->lifetime = 100;
        for (int round = 0; round < 2; ++round) {
            const int before = p->colour;
            std::srand(900 + round);
            // Peeks at the seed's first value and then reseeds. If the 19 updates take no random
            // number, the next call returns this same value.
            const int untouched = std::rand();
            std::srand(900 + round);
            for (int u = 1; u <= 19; ++u) {
                p->update();
                ASSERT_EQ(p->colour, before) << "update " << u;
            }
            EXPECT_EQ(std::rand(), untouched) << "no rand before the 20th update";

            std::srand(1700 + round);
            // Blue is drawn first, then green, then red. Separate declarators fix that order,
            // which calls placed inside makecol's argument list would not.
            const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
            // The fourth value after the seed; meeting it again after the update shows that
            // exactly three were used.
            const int next = std::rand();
            std::srand(1700 + round);
            p->update();
            EXPECT_EQ(p->colour, makecol(r, g, b)) << "round " << round << " st " << stationary;
            EXPECT_EQ(std::rand(), next);
            EXPECT_EQ(p->colourTick, 0);
        }
    }
}

TEST_F(particleTest, truncatesCoordinatesTowardZero) {
    struct c {
        double x, y;
        int px, py;
    };
    // Negative fractions tell truncation from rounding down: -0.5 must land in column 0, while a
    // floor would give -1, off the bitmap.
    for (const c k : {c{10.9, 20.7, 10, 20}, c{-0.5, 3.99, 0, 3}, c{4.0, -0.9, 4, 0}}) {
        bitmapPtr target = filledBitmap(30, 30, unreachableColour());
        auto p = pixelParticle(k.x, k.y, k.x, k.y);
        p->draw(target.get());
        EXPECT_EQ(getpixel(target.get(), k.px, k.py), p->colour) << k.x << "," << k.y;
        EXPECT_EQ(countChanged(target.get(), unreachableColour()), 1);
    }
}

// The blender state that set_trans_blender(r, g, b, a) leaves, seen through both the
// translucent and the lit sprite drawers.
void drawWithCurrentBlender(BITMAP* target, BITMAP* sprite) {
    clear_to_color(target, makecol(0, 0, 200));
    draw_trans_sprite(target, sprite, 0, 0);
    // Ten pixels to the right, so a sprite 10 wide leaves both results side by side on a target 20
    // wide. The lit drawer shows the blender's colour, the translucent one its alpha.
    draw_lit_sprite(target, sprite, 10, 0, 255);
}

TEST_F(particleTest, spriteIsBlendedWithTheBlenderItSelected) {
    bitmapPtr sprite = filledBitmap(10, 10, makecol(250, 250, 0));
    putpixel(sprite.get(), 0, 0, maskColour());
    bitmapPtr drawn = filledBitmap(40, 40, makecol(0, 0, 200));
    bitmapPtr expected = filledBitmap(40, 40, makecol(0, 0, 200));

    std::srand(4242);
    particle p(0, 12.7, 8.2, 12.7, 8.2, 0, 0, 0, 5.0, false, false, true, sprite.get());
    p.alpha = 99;  // make the blend clearly visible
    // Seeded again after construction, so that the draw's colours are the first three values of
    // this seed.
    std::srand(31);
    p.draw(drawn.get());

    std::srand(31);
    const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
    set_trans_blender(r, g, b, 99);
    draw_trans_sprite(expected.get(), sprite.get(), 12, 8);
    EXPECT_TRUE(sameBitmaps(drawn.get(), expected.get()));
    EXPECT_EQ(getpixel(drawn.get(), 12, 8), makecol(0, 0, 200)) << "mask pixel skipped";
    // At alpha 99 the pixel is roughly 97 red, 97 green and 122 blue, neither plain background nor
    // plain sprite.
    EXPECT_NE(getpixel(drawn.get(), 13, 9), makecol(0, 0, 200));
    EXPECT_NE(getpixel(drawn.get(), 13, 9), makecol(250, 250, 0));
}

// A dead particle still draws its three blender colours (every recording counts them), but
// sets no blender: nothing is drawn with it, and the blender in effect stays as it was.
TEST_F(particleTest, deadParticleDrawsItsColoursButNeitherDrawsNorSetsTheBlender) {
    bitmapPtr sprite = filledBitmap(10, 10, makecol(40, 40, 40));
    bitmapPtr target = filledBitmap(40, 40, unreachableColour());
    bitmapPtr afterParticle = filledBitmap(20, 10, unreachableColour());
    bitmapPtr reference = filledBitmap(20, 10, unreachableColour());

    auto p = std::make_unique<particle>(0, 5, 5, 5, 5, 0, 0, 0, 5.0, false, false, true,
                                        sprite.get());
    p->alpha = 17;
    p->alive = false;

    set_trans_blender(1, 2, 3, 250);  // something else before the particle draws
    std::srand(8);
    p->draw(target.get());
    const int next = std::rand();
    // Must run before the blender is set again below, since it captures whatever the dead
    // particle's draw left in effect. Had that draw selected its own alpha of 17, the picture
    // would differ from the reference made with 250.
    drawWithCurrentBlender(afterParticle.get(), sprite.get());
    EXPECT_EQ(countChanged(target.get(), unreachableColour()), 0);

    std::srand(8);
    std::rand(), std::rand(), std::rand();
    EXPECT_EQ(std::rand(), next) << "three rand calls, dead or alive";
    set_trans_blender(1, 2, 3, 250);
    drawWithCurrentBlender(reference.get(), sprite.get());
    EXPECT_TRUE(sameBitmaps(afterParticle.get(), reference.get()));
}

}  // namespace
