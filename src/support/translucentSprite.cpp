// Translucent sprites: the game's own 32-bit blend loop and Allegro's call for the rest.
#include "support/translucentSprite.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The drawing table Allegro gives a 32-bit memory bitmap, taken from one made for the
// purpose: a bitmap with this table is plain memory, lines of 32-bit pixels.
const GFX_VTABLE* plainTable32() {
    static const GFX_VTABLE* table = [] {
        BITMAP* probe = create_bitmap_ex(32, 1, 1);
        const GFX_VTABLE* t = probe ? probe->vtable : nullptr;
        if (probe) destroy_bitmap(probe);
        return t;
    }();
    return table;
}

}  // namespace

bool translucentSprite::blendsItself(const BITMAP* target, const BITMAP* sprite) {
    return bitmap_color_depth(const_cast<BITMAP*>(sprite)) == 32 &&
           is_memory_bitmap(const_cast<BITMAP*>(target)) && target->vtable == plainTable32() &&
           sprite->vtable == plainTable32();
}

void translucentSprite::draw(BITMAP* target, BITMAP* sprite, int x, int y, int red, int green,
                             int blue, int alpha) {
    if (!blendsItself(target, sprite)) {
        set_trans_blender(red, green, blue, alpha);
        draw_trans_sprite(target, sprite, x, y);
        return;
    }
    // Allegro's clipping of a sprite: the part of it inside the target's clip rectangle.
    int sx = 0, sy = 0, dx = x, dy = y, w = sprite->w, h = sprite->h;
    if (target->clip) {
        sx = target->cl - x > 0 ? target->cl - x : 0;
        dx = x + sx;
        w = (target->cr - x < sprite->w ? target->cr - x : sprite->w) - sx;
        if (w <= 0) return;
        sy = target->ct - y > 0 ? target->ct - y : 0;
        dy = y + sy;
        h = (target->cb - y < sprite->h ? target->cb - y : sprite->h) - sy;
        if (h <= 0) return;
    }
    const unsigned long n = static_cast<unsigned long>(alpha);
    const std::uint32_t mask = static_cast<std::uint32_t>(bitmap_mask_color(sprite));
    for (int row = 0; row < h; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(sprite->line[sy + row]) + sx;
        auto* d = reinterpret_cast<std::uint32_t*>(target->line[dy + row]) + dx;
        int col = 0;
#ifdef __SSE2__
        if (alpha < fourAtOnceBelow) col = blendFour(s, d, w, alpha, mask);
#endif
        for (; col < w; ++col) {
            const std::uint32_t c = s[col];
            if (c != mask) d[col] = static_cast<std::uint32_t>(blend(c, d[col], n));
        }
    }
}

#ifdef __SSE2__
int translucentSprite::blendFour(const std::uint32_t* s, std::uint32_t* d, int w, int alpha, std::uint32_t mask) {
    // blend() channel by channel: blue and green become d + floor((s - d) * n / 256); red
    // takes the picture's green into its sum first, floor(((s - d) * n + green) / 256), for
    // Allegro adds red and blue in one word to which the whole picture pixel was added. The
    // products fit 16 bits while n is at most 127.
    const __m128i zero = _mm_setzero_si128();
    const __m128i n = _mm_set1_epi16(static_cast<short>(alpha ? alpha + 1 : 0));
    const __m128i redOnly = _mm_set_epi16(0, -1, 0, 0, 0, -1, 0, 0);
    const __m128i noAlpha = _mm_set1_epi32(0x00FFFFFF);
    const __m128i maskColour = _mm_set1_epi32(static_cast<int>(mask));
    int col = 0;
    for (; col + 4 <= w; col += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + col));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + col));
        __m128i half[2];
        for (int i = 0; i < 2; ++i) {
            const __m128i s16 = i ? _mm_unpackhi_epi8(sp, zero) : _mm_unpacklo_epi8(sp, zero);
            const __m128i d16 = i ? _mm_unpackhi_epi8(dp, zero) : _mm_unpacklo_epi8(dp, zero);
            const __m128i green = _mm_and_si128(_mm_slli_epi64(d16, 16), redOnly);  // in red's place
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(s16, d16), n), green);
            half[i] = _mm_and_si128(_mm_add_epi16(d16, _mm_srai_epi16(sum, 8)), _mm_set1_epi16(0xFF));
        }
        const __m128i blended = _mm_and_si128(_mm_packus_epi16(half[0], half[1]), noAlpha);
        const __m128i masked = _mm_cmpeq_epi32(sp, maskColour);
        const __m128i out = _mm_or_si128(_mm_and_si128(masked, dp), _mm_andnot_si128(masked, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), out);
    }
    return col;
}
#endif
