// Records the drawing calls of one memory bitmap by swapping in a drawing table of its own
// that logs each call before passing it on, and catches set_trans_blender by defining it
// here: the benchmark programs link the game statically, so the game's calls come here
// first, and the recorder hands them on to Allegro's own.
#include "benchmarks/drawRecorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// These numbers are stored in each logged call, choose the case in replay and enter the hash.
// Apart from the blender, each kind goes with a hook, an assignment in start() and a case in
// replay(); the switch there has no default, so a kind without a case would be dropped silently.
enum kind {
    kBlender, kPutpixel, kVline, kHline, kHfill, kLine, kFastline, kRectfill, kRect, kCircle,
    kCirclefill, kDrawSprite, kDraw256Sprite, kSpriteVFlip, kSpriteHFlip, kSpriteVHFlip,
    kTransSprite, kTransRgbaSprite, kLitSprite, kCharacter, kGlyph, kBlitFromMemory,
    kBlitToSelf, kBlitBetweenFormats, kMaskedBlit, kClearToColor, kPivotScaled, kSpriteEx
};

// Points at the running recorder's log, or is null when nothing records. The hooks are plain
// functions with no object passed to them, so they reach the log through this shared pointer,
// which is why two recorders cannot run at once.
std::vector<drawRecorder::call>* active = nullptr;
GFX_VTABLE base;     // the bitmap's own table, called by the hooks and by replays
GFX_VTABLE hooked;   // the same table with the hooks in place
// While a hook runs, Allegro may draw part of a shape through the same hooked table, for instance
// a rectangle through its lines. Such inner calls find the depth above 0 and are not logged;
// otherwise a replay would make them twice, once inside the outer call and once by themselves.
int depth = 0;       // calls made from inside a recorded call are that call's own work

using blenderFunction = void (*)(int, int, int, int);
// RTLD_NEXT continues the symbol search after the object this code is in, so it finds Allegro's
// function and not the one of the same name defined below. The static keeps the result, so the
// search runs once.
blenderFunction allegroBlender() {
    static blenderFunction real = reinterpret_cast<blenderFunction>(dlsym(RTLD_NEXT, "set_trans_blender"));
    if (!real) {
        std::fprintf(stderr, "drawRecorder: Allegro's set_trans_blender not found\n");
        // Without the real function there is nothing to pass blender calls on to, and every
        // translucent drawing after that would be wrong, so the program ends here.
        std::abort();
    }
    return real;
}

// Logs the call when it comes from outside Allegro's own drawing code.
struct entry {
    // Each hook makes one of these as a local variable, so it lives until the call to the base
    // table has returned and the depth stays raised for all of that time. Arguments a call does
    // not have are stored as 0, which keeps the hash free of leftover values.
    explicit entry(int k, const void* p = nullptr, int a0 = 0, int a1 = 0, int a2 = 0, int a3 = 0,
                   int a4 = 0, int a5 = 0, int a6 = 0, int a7 = 0, int a8 = 0) {
        // The depth is raised before the log pointer is looked at, so it goes up even when nothing
        // is logged and matches the destructor's decrement.
        if (depth++ == 0 && active) active->push_back({k, p, {a0, a1, a2, a3, a4, a5, a6, a7, a8}});
    }
    ~entry() { --depth; }
};

// The pattern of all the hooks: log the arguments in the table's own order, then call the
// untouched entry so the picture is still drawn. The destination is not logged, since replay
// supplies its own. Sprites and glyphs are kept as bare pointers, so they must stay alive and
// unchanged until the replay.
void hPutpixel(BITMAP* b, int x, int y, int c) { entry e(kPutpixel, nullptr, x, y, c); base.putpixel(b, x, y, c); }
void hVline(BITMAP* b, int x, int y1, int y2, int c) { entry e(kVline, nullptr, x, y1, y2, c); base.vline(b, x, y1, y2, c); }
void hHline(BITMAP* b, int x1, int y, int x2, int c) { entry e(kHline, nullptr, x1, y, x2, c); base.hline(b, x1, y, x2, c); }
void hHfill(BITMAP* b, int x1, int y, int x2, int c) { entry e(kHfill, nullptr, x1, y, x2, c); base.hfill(b, x1, y, x2, c); }
void hLine(BITMAP* b, int x1, int y1, int x2, int y2, int c) { entry e(kLine, nullptr, x1, y1, x2, y2, c); base.line(b, x1, y1, x2, y2, c); }
void hFastline(BITMAP* b, int x1, int y1, int x2, int y2, int c) { entry e(kFastline, nullptr, x1, y1, x2, y2, c); base.fastline(b, x1, y1, x2, y2, c); }
void hRectfill(BITMAP* b, int x1, int y1, int x2, int y2, int c) { entry e(kRectfill, nullptr, x1, y1, x2, y2, c); base.rectfill(b, x1, y1, x2, y2, c); }
void hRect(BITMAP* b, int x1, int y1, int x2, int y2, int c) { entry e(kRect, nullptr, x1, y1, x2, y2, c); base.rect(b, x1, y1, x2, y2, c); }
void hCircle(BITMAP* b, int x, int y, int r, int c) { entry e(kCircle, nullptr, x, y, r, c); base.circle(b, x, y, r, c); }
void hCirclefill(BITMAP* b, int x, int y, int r, int c) { entry e(kCirclefill, nullptr, x, y, r, c); base.circlefill(b, x, y, r, c); }
void hDrawSprite(BITMAP* b, BITMAP* s, int x, int y) { entry e(kDrawSprite, s, x, y); base.draw_sprite(b, s, x, y); }
void hDraw256Sprite(BITMAP* b, BITMAP* s, int x, int y) { entry e(kDraw256Sprite, s, x, y); base.draw_256_sprite(b, s, x, y); }
void hSpriteVFlip(BITMAP* b, BITMAP* s, int x, int y) { entry e(kSpriteVFlip, s, x, y); base.draw_sprite_v_flip(b, s, x, y); }
void hSpriteHFlip(BITMAP* b, BITMAP* s, int x, int y) { entry e(kSpriteHFlip, s, x, y); base.draw_sprite_h_flip(b, s, x, y); }
void hSpriteVHFlip(BITMAP* b, BITMAP* s, int x, int y) { entry e(kSpriteVHFlip, s, x, y); base.draw_sprite_vh_flip(b, s, x, y); }
void hTransSprite(BITMAP* b, BITMAP* s, int x, int y) { entry e(kTransSprite, s, x, y); base.draw_trans_sprite(b, s, x, y); }
void hTransRgbaSprite(BITMAP* b, BITMAP* s, int x, int y) { entry e(kTransRgbaSprite, s, x, y); base.draw_trans_rgba_sprite(b, s, x, y); }
void hLitSprite(BITMAP* b, BITMAP* s, int x, int y, int c) { entry e(kLitSprite, s, x, y, c); base.draw_lit_sprite(b, s, x, y, c); }
void hCharacter(BITMAP* b, BITMAP* s, int x, int y, int c, int bg) { entry e(kCharacter, s, x, y, c, bg); base.draw_character(b, s, x, y, c, bg); }
void hGlyph(BITMAP* b, const FONT_GLYPH* g, int x, int y, int c, int bg) { entry e(kGlyph, g, x, y, c, bg); base.draw_glyph(b, g, x, y, c, bg); }
// In the blit entries the source comes first and the destination second; the source is what gets
// logged.
void hBlitFromMemory(BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
    entry e(kBlitFromMemory, s, sx, sy, dx, dy, w, h);
    base.blit_from_memory(s, d, sx, sy, dx, dy, w, h);
}
void hBlitToSelf(BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
    entry e(kBlitToSelf, s, sx, sy, dx, dy, w, h);
    base.blit_to_self(s, d, sx, sy, dx, dy, w, h);
}
void hBlitBetweenFormats(BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
    entry e(kBlitBetweenFormats, s, sx, sy, dx, dy, w, h);
    base.blit_between_formats(s, d, sx, sy, dx, dy, w, h);
}
void hMaskedBlit(BITMAP* s, BITMAP* d, int sx, int sy, int dx, int dy, int w, int h) {
    entry e(kMaskedBlit, s, sx, sy, dx, dy, w, h);
    base.masked_blit(s, d, sx, sy, dx, dy, w, h);
}
void hClearToColor(BITMAP* b, int c) { entry e(kClearToColor, nullptr, c); base.clear_to_color(b, c); }
// Allegro's fixed is a 32-bit integer type, so these values fit the integer slots without
// conversion or loss.
void hPivotScaled(BITMAP* b, BITMAP* s, fixed x, fixed y, fixed cx, fixed cy, fixed angle, fixed scale, int flip) {
    entry e(kPivotScaled, s, x, y, cx, cy, angle, scale, flip);
    base.pivot_scaled_sprite_flip(b, s, x, y, cx, cy, angle, scale, flip);
}
void hSpriteEx(BITMAP* b, BITMAP* s, int x, int y, int mode, int flip) {
    entry e(kSpriteEx, s, x, y, mode, flip);
    base.draw_sprite_ex(b, s, x, y, mode, flip);
}

}  // namespace

// The game's calls to Allegro's set_trans_blender arrive here.
extern "C" void set_trans_blender(int r, int g, int b, int a) {
    static const blenderFunction real = allegroBlender();
    // The blender is global state, not an entry of a bitmap's table, so it is caught here and
    // logged at any depth. Its place among the drawing calls matters, as each translucent call
    // uses the blender set last.
    if (active) active->push_back({kBlender, nullptr, {r, g, b, a, 0, 0, 0, 0, 0}});
    real(r, g, b, a);
}

// The target must stay alive until stop(), which puts its table back. A second start() before that
// would overwrite the shared tables and the saved pointer.
void drawRecorder::start(BITMAP* target) {
    log.clear();
    recorded = target;
    original = target->vtable;
    // Copying the whole table twice means that an entry without a hook still leads to Allegro's
    // function and is simply not logged. Allegro's own table is not written to, so other bitmaps
    // that share it keep drawing unrecorded.
    base = *original;
    hooked = base;
    hooked.putpixel = hPutpixel;
    hooked.vline = hVline;
    hooked.hline = hHline;
    hooked.hfill = hHfill;
    hooked.line = hLine;
    hooked.fastline = hFastline;
    hooked.rectfill = hRectfill;
    hooked.rect = hRect;
    hooked.circle = hCircle;
    hooked.circlefill = hCirclefill;
    hooked.draw_sprite = hDrawSprite;
    hooked.draw_256_sprite = hDraw256Sprite;
    hooked.draw_sprite_v_flip = hSpriteVFlip;
    hooked.draw_sprite_h_flip = hSpriteHFlip;
    hooked.draw_sprite_vh_flip = hSpriteVHFlip;
    hooked.draw_trans_sprite = hTransSprite;
    hooked.draw_trans_rgba_sprite = hTransRgbaSprite;
    hooked.draw_lit_sprite = hLitSprite;
    hooked.draw_character = hCharacter;
    hooked.draw_glyph = hGlyph;
    hooked.blit_from_memory = hBlitFromMemory;
    hooked.blit_to_self = hBlitToSelf;
    hooked.blit_between_formats = hBlitBetweenFormats;
    hooked.masked_blit = hMaskedBlit;
    hooked.clear_to_color = hClearToColor;
    hooked.pivot_scaled_sprite_flip = hPivotScaled;
    hooked.draw_sprite_ex = hSpriteEx;
    target->vtable = &hooked;
    depth = 0;
    // Set last, once the table and depth are ready.
    active = &log;
}

// Ends logging and restores the table; the log stays for replay(), calls() and hash(). The null
// test makes a stop without a start, or a second one, do nothing to any bitmap.
void drawRecorder::stop() {
    active = nullptr;
    if (recorded) recorded->vtable = original;
    recorded = nullptr;
}

// Draws through the target's own table. To give the same picture, the target must begin with the
// same contents and format as the recorded bitmap did. The blender is left as the last recorded
// call set it.
void drawRecorder::replay(BITMAP* t) const {
    static const blenderFunction blender = allegroBlender();
    const GFX_VTABLE& v = *t->vtable;
    for (const call& c : log) {
        const int* a = c.a;
        // The log holds const pointers while Allegro's entries take plain ones. For a glyph this
        // cast has no meaning, so that case reads the stored pointer itself.
        BITMAP* s = static_cast<BITMAP*>(const_cast<void*>(c.pointer));
        switch (c.kind) {
            // Calls Allegro's function directly instead of the one defined above, so a replay adds
            // nothing to a log.
            case kBlender: blender(a[0], a[1], a[2], a[3]); break;
            case kPutpixel: v.putpixel(t, a[0], a[1], a[2]); break;
            case kVline: v.vline(t, a[0], a[1], a[2], a[3]); break;
            case kHline: v.hline(t, a[0], a[1], a[2], a[3]); break;
            case kHfill: v.hfill(t, a[0], a[1], a[2], a[3]); break;
            case kLine: v.line(t, a[0], a[1], a[2], a[3], a[4]); break;
            case kFastline: v.fastline(t, a[0], a[1], a[2], a[3], a[4]); break;
            case kRectfill: v.rectfill(t, a[0], a[1], a[2], a[3], a[4]); break;
            case kRect: v.rect(t, a[0], a[1], a[2], a[3], a[4]); break;
            case kCircle: v.circle(t, a[0], a[1], a[2], a[3]); break;
            case kCirclefill: v.circlefill(t, a[0], a[1], a[2], a[3]); break;
            case kDrawSprite: v.draw_sprite(t, s, a[0], a[1]); break;
            case kDraw256Sprite: v.draw_256_sprite(t, s, a[0], a[1]); break;
            case kSpriteVFlip: v.draw_sprite_v_flip(t, s, a[0], a[1]); break;
            case kSpriteHFlip: v.draw_sprite_h_flip(t, s, a[0], a[1]); break;
            case kSpriteVHFlip: v.draw_sprite_vh_flip(t, s, a[0], a[1]); break;
            case kTransSprite: v.draw_trans_sprite(t, s, a[0], a[1]); break;
            case kTransRgbaSprite: v.draw_trans_rgba_sprite(t, s, a[0], a[1]); break;
            case kLitSprite: v.draw_lit_sprite(t, s, a[0], a[1], a[2]); break;
            case kCharacter: v.draw_character(t, s, a[0], a[1], a[2], a[3]); break;
            case kGlyph: v.draw_glyph(t, static_cast<const FONT_GLYPH*>(c.pointer), a[0], a[1], a[2], a[3]); break;
            case kBlitFromMemory: v.blit_from_memory(s, t, a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case kBlitToSelf: v.blit_to_self(s, t, a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case kBlitBetweenFormats: v.blit_between_formats(s, t, a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case kMaskedBlit: v.masked_blit(s, t, a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case kClearToColor: v.clear_to_color(t, a[0]); break;
            case kPivotScaled: v.pivot_scaled_sprite_flip(t, s, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
            case kSpriteEx: v.draw_sprite_ex(t, s, a[0], a[1], a[2], a[3]); break;
        }
    }
}

// The result depends on the order of the calls as well as their contents. Addresses of sprites are
// mixed in, so hashes are comparable within one process, not between runs.
std::uint64_t drawRecorder::hash() const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // The multiplication carries changes upwards only, so the old value's high bits are shifted
    // down and mixed in to reach the low ones too.
    auto mix = [&h](std::uint64_t w) { h = ((h ^ w) * 0x100000001B3ull) ^ (h >> 31); };
    for (const call& c : log) {
        mix(static_cast<std::uint64_t>(c.kind));
        mix(reinterpret_cast<std::uintptr_t>(c.pointer));
        // Going through 32 bits first keeps a negative argument from being sign-extended: -1
        // enters as 0xFFFFFFFF.
        for (int v : c.a) mix(static_cast<std::uint32_t>(v));
    }
    return h;
}
