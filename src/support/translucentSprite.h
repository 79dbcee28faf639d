// A sprite drawn translucently over a picture: at 32 bits by a loop of the game's own that
// gives Allegro's pixels exactly, at every other depth by Allegro's own blender and call.
#ifndef KORVATH_TRANSLUCENTSPRITE_H
#define KORVATH_TRANSLUCENTSPRITE_H

#include <allegro.h>

#include <cstdint>

class translucentSprite {
public:
    // Draws `sprite` at (x, y) on `target` as set_trans_blender(red, green, blue, alpha)
    // followed by draw_trans_sprite would, pixel for pixel. Allegro's translucency
    // blender is set only when Allegro draws the sprite: on a plain 32-bit memory bitmap
    // the game blends by itself and leaves the blender as it was.
    static void draw(BITMAP* target, BITMAP* sprite, int x, int y, int red, int green, int blue,
                     int alpha);

    // Whether draw() blends a `sprite` on `target` itself: both 32 bits, and `target` a
    // memory bitmap drawn through Allegro's own table (a bitmap whose table was replaced, to
    // record its calls for example, keeps seeing Allegro's calls).
    static bool blendsItself(const BITMAP* target, const BITMAP* sprite);

    // Allegro's 24- and 32-bit translucency blend of `sprite` over `under` at `alpha`
    // (0 to 255), in its own unsigned arithmetic: what the drawn pixel becomes.
    static unsigned long blend(unsigned long sprite, unsigned long under, unsigned long alpha) {
        if (alpha) ++alpha;
        // The differences wrap round in unsigned arithmetic as Allegro's do: the bits that
        // are masked away below absorb the borrow, so the kept channels come out right.
        unsigned long redBlue = ((sprite & 0xFF00FFul) - (under & 0xFF00FFul)) * alpha / 256 + under;
        const unsigned long underGreen = under & 0xFF00ul;
        unsigned long green = ((sprite & 0xFF00ul) - underGreen) * alpha / 256 + underGreen;
        redBlue &= 0xFF00FFul;
        green &= 0xFF00ul;
        return redBlue | green;
    }

private:
#ifdef __SSE2__
    // Below this alpha four pixels are blended at once, in 16-bit lanes; returns how many
    // pixels of the row it did (a multiple of four), the rest left to blend().
    static constexpr int fourAtOnceBelow = 127;
    static int blendFour(const std::uint32_t* sprite, std::uint32_t* under, int w, int alpha, std::uint32_t mask);
#endif
};

#endif
