// Translucent sprites: the game's own 32-bit blend loop and Allegro's call for the rest.
#include "support/translucentSprite.h"

#include <cstdint>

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
        for (int col = 0; col < w; ++col) {
            const std::uint32_t c = s[col];
            if (c != mask) d[col] = static_cast<std::uint32_t>(blend(c, d[col], n));
        }
    }
}
