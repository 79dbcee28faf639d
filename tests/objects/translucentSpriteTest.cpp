// Translucent sprites: the game's own 32-bit blend against Allegro's, pixel for pixel, and
// Allegro's own blender and call at every other depth.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "objectTestSupport.h"
#include "objects/particle.h"
#include "support/translucentSprite.h"

namespace {

bitmapPtr bitmapOfDepth(int depth, int w, int h) { return bitmapPtr(create_bitmap_ex(depth, w, h)); }

// Every pixel of `b` a colour from a seeded stream, with some of the mask colour among them.
void scatter(BITMAP* b, unsigned seed, bool withMask) {
    const int depth = bitmap_color_depth(b);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int c = static_cast<int>(seed >> 8);
            if (withMask && (c & 7) == 0)
                putpixel(b, x, y, bitmap_mask_color(b));
            else
                putpixel(b, x, y, makecol_depth(depth, c & 255, (c >> 8) & 255, (c >> 16) & 255));
        }
}

bool sameLines(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// Allegro draws through a copy of the bitmap's drawing table: the game sees a table that is
// not Allegro's plain one and leaves the blending to Allegro.
struct allegroOnly {
    explicit allegroOnly(BITMAP* b) : bitmap(b), own(b->vtable) {
        copy = *b->vtable;
        b->vtable = &copy;
    }
    ~allegroOnly() { bitmap->vtable = own; }
    BITMAP* bitmap;
    GFX_VTABLE* own;
    GFX_VTABLE copy;
};

TEST(translucentSprite, blendsItselfOnlyAPlainThirtyTwoBitMemoryBitmap) {
    bitmapPtr target = bitmapOfDepth(32, 8, 8), sprite = bitmapOfDepth(32, 4, 4);
    bitmapPtr sprite16 = bitmapOfDepth(16, 4, 4), target16 = bitmapOfDepth(16, 8, 8);
    EXPECT_TRUE(translucentSprite::blendsItself(target.get(), sprite.get()));
    EXPECT_FALSE(translucentSprite::blendsItself(target16.get(), sprite16.get()));
    allegroOnly recorded(target.get());
    EXPECT_FALSE(translucentSprite::blendsItself(target.get(), sprite.get()));
}

// Every alpha the game can choose and the ends of the range, every place of the sprite
// against the edges and a clip rectangle, mask pixels skipped: the same pixels as
// set_trans_blender and draw_trans_sprite.
TEST(translucentSprite, drawsAllegrosPixelsAtThirtyTwoBits) {
    struct place {
        int x, y;
        bool clipped;
    };
    const place places[] = {{10, 12, false}, {-5, 3, false}, {30, -6, false}, {36, 28, false},
                            {-20, -20, false}, {50, 5, false}, {3, 3, true}, {25, 20, true},
                            {-3, 22, true}, {28, -2, true}};
    bitmapPtr sprite = bitmapOfDepth(32, 13, 11);
    scatter(sprite.get(), 77, true);
    for (int alpha : {0, 1, 2, 17, 50, 98, 99, 127, 128, 254, 255}) {
        for (const place& p : places) {
            bitmapPtr ours = bitmapOfDepth(32, 40, 32), theirs = bitmapOfDepth(32, 40, 32);
            scatter(ours.get(), 5 + static_cast<unsigned>(alpha), false);
            blit(ours.get(), theirs.get(), 0, 0, 0, 0, 40, 32);
            if (p.clipped) {
                set_clip_rect(ours.get(), 6, 4, 30, 25);
                set_clip_rect(theirs.get(), 6, 4, 30, 25);
            }
            ASSERT_TRUE(translucentSprite::blendsItself(ours.get(), sprite.get()));
            set_trans_blender(200, 100, 50, 3);
            translucentSprite::draw(ours.get(), sprite.get(), p.x, p.y, 1, 2, 3, alpha);
            set_trans_blender(1, 2, 3, alpha);
            draw_trans_sprite(theirs.get(), sprite.get(), p.x, p.y);
            set_clip_rect(ours.get(), 0, 0, 39, 31);
            set_clip_rect(theirs.get(), 0, 0, 39, 31);
            EXPECT_TRUE(sameLines(ours.get(), theirs.get()))
                << "alpha " << alpha << " at " << p.x << "," << p.y << (p.clipped ? " clipped" : "");
        }
    }
}

// The blend itself over whole channels, at every alpha: each of the sprite's and the
// picture's channel values meets each other at once, through a 256 x 256 target (Allegro's
// red takes the picture's green into its sum, so that varies on its own).
TEST(translucentSprite, blendMatchesAllegroForEveryPairOfChannelValues) {
    bitmapPtr sprite = bitmapOfDepth(32, 256, 256), under = bitmapOfDepth(32, 256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            putpixel(sprite.get(), x, y, makecol32(x, 255 - x, (x * 7) & 255));
            putpixel(under.get(), x, y, makecol32(y, (x * 37 + y * 11) & 255, 255 - y));
        }
    putpixel(sprite.get(), 255, 0, bitmap_mask_color(sprite.get()));
    for (int alpha = 0; alpha < 256; ++alpha) {
        bitmapPtr ours = bitmapOfDepth(32, 256, 256), theirs = bitmapOfDepth(32, 256, 256);
        blit(under.get(), ours.get(), 0, 0, 0, 0, 256, 256);
        blit(under.get(), theirs.get(), 0, 0, 0, 0, 256, 256);
        translucentSprite::draw(ours.get(), sprite.get(), 0, 0, 0, 0, 0, alpha);
        set_trans_blender(0, 0, 0, alpha);
        draw_trans_sprite(theirs.get(), sprite.get(), 0, 0);
        EXPECT_TRUE(sameLines(ours.get(), theirs.get())) << "alpha " << alpha;
    }
}

// At every depth a sprite particle draws what Allegro's own blender and call draw, after
// someone else's blender and dead particles that chose colours of their own but drew none.
TEST(translucentSprite, particleDrawsAllegrosBlendAtEveryDepth) {
    for (int depth : {15, 16, 24, 32}) {
        bitmapPtr sprite = bitmapOfDepth(depth, 10, 10);
        scatter(sprite.get(), 19, true);
        bitmapPtr drawn = bitmapOfDepth(depth, 40, 40), expected = bitmapOfDepth(depth, 40, 40);
        scatter(drawn.get(), 23, false);
        blit(drawn.get(), expected.get(), 0, 0, 0, 0, 40, 40);

        particle dead(0, 3, 3, 3, 3, 0, 0, 0, 5.0, false, false, true, sprite.get());
        dead.alive = false;
        dead.alpha = 5;
        particle shown(0, 12.7, 8.2, 12.7, 8.2, 0, 0, 0, 5.0, false, false, true, sprite.get());
        shown.alpha = 77;

        set_trans_blender(1, 2, 3, 250);
        std::srand(61);
        dead.draw(drawn.get());
        dead.draw(drawn.get());
        shown.draw(drawn.get());
        const int next = std::rand();

        std::srand(61);
        for (int i = 0; i < 6; ++i) std::rand();
        const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
        EXPECT_EQ(std::rand(), next) << "three rand calls a particle, depth " << depth;
        set_trans_blender(r, g, b, 77);
        draw_trans_sprite(expected.get(), sprite.get(), 12, 8);
        EXPECT_TRUE(sameLines(drawn.get(), expected.get())) << "depth " << depth;
    }
}

}  // namespace
