// The moving and small pictures: missiles, the MOAM, the turret gun, explosion and smoke
// particles, the two mouse cursors, the title emblem and the game's icon.
#include "sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "layout.h"
#include "paint.h"
#include "structures.h"

using namespace paint;

namespace {

// Pixel art from rows of characters; '.' is the mask colour, every other character is
// looked up in the palette.
BITMAP* fromArt(const char* const* rows, int height, const std::map<char, int>& palette) {
    int width = static_cast<int>(std::strlen(rows[0]));
    BITMAP* bmp = blankSprite(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width && rows[y][x]; ++x) {
            auto found = palette.find(rows[y][x]);
            if (found != palette.end()) putpixel(bmp, x, y, found->second);
        }
    return bmp;
}

// Colours of a missile's exhaust, shared by every design.
void addFlame(std::map<char, int>& palette) {
    palette['Y'] = rgb(255, 255, 210);
    palette['y'] = rgb(255, 212, 70);
    palette['o'] = rgb(255, 120, 30);
    palette['k'] = rgb(58, 58, 68);
}

// Brightness across a round body seen from the side, lit from the upper left:
// t runs from 0 at the left edge to 1 at the right edge.
double roundLight(double t) {
    double across = std::sin(3.14159265 * std::clamp(t * 0.85 + 0.08, 0.0, 1.0));
    return 0.45 + 0.75 * std::pow(across, 0.6) * (1.1 - 0.5 * t);
}

// A vertical cylinder from x1 to x2 over rows y1..y2 in the given colour.
void cylinder(BITMAP* bmp, int x1, int x2, int y1, int y2, int colour) {
    for (int x = x1; x <= x2; ++x) {
        int c = shade(colour, roundLight((x - x1 + 0.5) / (x2 - x1 + 1)));
        vline(bmp, x, y1, y2, c);
    }
}

// A pointed nose on a cylinder x1..x2 that ends at row `base`, rising `height` rows.
void noseCone(BITMAP* bmp, int x1, int x2, int base, int height, int colour) {
    double mid = (x1 + x2 + 1) / 2.0, half = (x2 - x1 + 1) / 2.0;
    for (int k = 0; k < height; ++k) {
        int y = base - 1 - k;
        double w = half * std::sqrt(1.0 - double(k + 1) / (height + 1));
        for (int x = x1; x <= x2; ++x) {
            double dx = x + 0.5 - mid;
            if (std::abs(dx) > w + 0.3) continue;
            putpixel(bmp, x, y, shade(colour, roundLight((x - x1 + 0.5) / (x2 - x1 + 1))));
        }
    }
}

}  // namespace

BITMAP* paintPlayerMissile() {
    static const char* const art[] = {
        "...R...",
        "..RRr..",
        "..WWs..",
        "..Wws..",
        "..BBb..",
        "..Wws..",
        "..Wws..",
        "..Wws..",
        "..Wws..",
        ".BWwsb.",
        "BBWwsbb",
        "B.kkk.b",
        "..yYy..",
        "..oyo..",
        "...o...",
    };
    std::map<char, int> palette = {{'R', rgb(255, 96, 72)}, {'r', rgb(176, 40, 40)},   {'W', rgb(252, 252, 255)},
                                   {'w', rgb(202, 208, 224)}, {'s', rgb(128, 134, 156)}, {'B', rgb(80, 150, 255)},
                                   {'b', rgb(40, 80, 190)}};
    addFlame(palette);
    return fromArt(art, 15, palette);
}

BITMAP* paintEnemyMissile(int look) {
    static const char* const crimson[] = {
        "...M...", "..MMm..", "..MMm..", "..CCc..", "..CCc..", "..KKK..", "..CCc..", "..CCc..",
        "..CCc..", "..CCc..", ".KCCcK.", "KKCCcKK", "K.kkk.K", "..oyo..", "...o...",
    };
    static const char* const olive[] = {
        "...K...", "..KKK..", "..GGg..", "..AAa..", "..GGg..", "..GGg..", "..AAa..", "..GGg..",
        "..GGg..", "..GGg..", ".gGGgg.", "ggGGggg", "g.kkk.g", "..oyo..", "...o...",
    };
    static const char* const violet[] = {
        "...Q...", "..QQq..", "..qqq..", "..VVv..", ".vVVvv.", "..VVv..", "..VVv..", "..VVv..",
        "..VVv..", "..VVv..", "..VVv..", ".vVVvv.", "vv.k.vv", "..pPp..", "...p...",
    };
    std::map<char, int> palette = {
        {'M', rgb(170, 170, 182)}, {'m', rgb(96, 96, 108)},  {'C', rgb(214, 44, 56)},   {'c', rgb(124, 22, 32)},
        {'K', rgb(36, 36, 42)},    {'G', rgb(120, 142, 64)}, {'g', rgb(70, 86, 36)},    {'A', rgb(236, 206, 44)},
        {'a', rgb(160, 136, 24)},
        {'V', rgb(116, 76, 170)},  {'v', rgb(58, 38, 92)},   {'Q', rgb(160, 255, 255)}, {'q', rgb(40, 168, 210)},
        {'P', rgb(250, 220, 255)}, {'p', rgb(210, 110, 255)}};
    addFlame(palette);
    const char* const* art = look == 0 ? crimson : look == 1 ? olive : violet;
    return fromArt(art, 15, palette);
}

BITMAP* paintMoam() {
    const int w = 28, h = 32;
    BITMAP* bmp = blankSprite(w, h);
    const int silver = rgb(214, 218, 228), booster = rgb(188, 192, 206);
    // Struts tying the boosters to the core.
    hline(bmp, 6, 15, 21, rgb(90, 94, 110));
    hline(bmp, 6, 24, 21, rgb(90, 94, 110));
    // Side boosters with their fins and nozzles; their flames fall where the game puts the exhaust.
    for (int x1 : {1, 20}) {
        int x2 = x1 + 6;
        cylinder(bmp, x1, x2, 13, 27, booster);
        noseCone(bmp, x1, x2, 13, 4, rgb(210, 60, 50));
        hline(bmp, x1, 20, x2, rgb(40, 40, 48));
        rectfill(bmp, x1 + 1, 28, x2 - 1, 29, rgb(60, 60, 70));
        hline(bmp, x1 + 2, 30, x2 - 2, rgb(255, 230, 140));
        putpixel(bmp, x1 + 3, 31, rgb(255, 130, 40));
    }
    for (int y = 22; y <= 29; ++y) {
        int reach = (y - 22) / 3;
        hline(bmp, 0, y, reach, rgb(170, 40, 40));
        hline(bmp, w - 1 - reach, y, w - 1, rgb(110, 24, 24));
    }
    // Core with warhead, hazard band and a marking disc.
    cylinder(bmp, 9, 18, 9, 29, silver);
    noseCone(bmp, 9, 18, 9, 9, rgb(226, 70, 50));
    putpixel(bmp, 13, 0, rgb(255, 250, 220));
    putpixel(bmp, 14, 0, rgb(255, 220, 160));
    for (int x = 9; x <= 18; ++x)
        for (int y = 10; y <= 11; ++y) putpixel(bmp, x, y, ((x + y) / 2) % 2 ? rgb(30, 28, 26) : rgb(236, 190, 40));
    hline(bmp, 9, 21, 18, rgb(44, 44, 54));
    shadedDisc(bmp, 14.0, 16.0, 3.2, rgb(255, 230, 90), rgb(210, 160, 30), -0.3, -0.3);
    putpixel(bmp, 13, 15, rgb(40, 36, 30));
    putpixel(bmp, 14, 16, rgb(40, 36, 30));
    rectfill(bmp, 10, 30, 17, 31, rgb(60, 60, 70));
    hline(bmp, 11, 31, 16, rgb(255, 200, 90));
    return bmp;
}

BITMAP* paintTurret() {
    const int size = layout::turretSize;
    BITMAP* bmp = blankSprite(size, size);
    const int outline = rgb(24, 26, 34);
    // The barrel, a round tube with a dark outline so it reads against the sky at any angle.
    const int barrel[4] = {rgb(222, 228, 240), rgb(172, 178, 196), rgb(120, 126, 146), rgb(80, 84, 102)};
    for (int i = 0; i < 4; ++i) vline(bmp, 8 + i, 1, 9, barrel[i]);
    vline(bmp, 7, 1, 9, outline);
    vline(bmp, 12, 1, 9, outline);
    // Muzzle brake at the tip.
    for (int x = 6; x <= 13; ++x) {
        int c = (x == 6 || x == 13) ? outline : shade(rgb(160, 166, 186), roundLight((x - 6.5) / 7.0));
        putpixel(bmp, x, 1, c);
        putpixel(bmp, x, 2, c == outline ? c : shade(c, 0.75));
    }
    hline(bmp, 6, 0, 13, outline);
    hline(bmp, 6, 3, 7, outline);
    hline(bmp, 12, 3, 13, outline);
    // The hub: an armoured dome centred on the sprite, so the gun turns in place; small
    // enough to leave most of the barrel in view.
    shadedDisc(bmp, 10.0, 10.5, 4.6, outline, outline);
    shadedDisc(bmp, 10.0, 10.5, 3.7, rgb(160, 180, 218), rgb(48, 58, 90), -0.45, -0.45);
    putpixel(bmp, 10, 12, rgb(120, 255, 160));
    return bmp;
}

BITMAP* paintBlast() {
    const int size = 10;
    BITMAP* bmp = blankSprite(size, size);
    const int stops[] = {rgb(255, 255, 232), rgb(255, 226, 100), rgb(255, 140, 36), rgb(214, 54, 20)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - 5.0, y + 0.5 - 5.0) / 5.0;
            if (d > 1.0) continue;
            double s = d * 3.0;
            int i = std::min(2, static_cast<int>(s));
            putpixel(bmp, x, y, mix(stops[i], stops[i + 1], s - i));
        }
    return bmp;
}

BITMAP* paintSmoke() {
    const int size = 6;
    BITMAP* bmp = blankSprite(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - 3.0, y + 0.5 - 3.0) / 3.0;
            if (d > 1.0) continue;
            double lit = std::hypot(x + 0.5 - 2.2, y + 0.5 - 2.2) / 4.0;
            putpixel(bmp, x, y, mix(rgb(214, 214, 222), rgb(116, 116, 130), std::min(1.0, lit)));
        }
    return bmp;
}

BITMAP* paintTargetCursor() {
    // A quarter of a gun sight whose centre is the top-left pixel: the corner aims.
    const int size = 14;
    BITMAP* bmp = blankSprite(size, size);
    const int bright = rgb(120, 255, 150), dark = rgb(10, 60, 26);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x, y);
            bool onArc = x >= 2 && y >= 2;
            if (onArc && d >= 10.5 && d < 11.5) putpixel(bmp, x, y, bright);
            else if (onArc && d >= 11.5 && d < 12.5) putpixel(bmp, x, y, dark);
        }
    // The bracket along the top and left edges, with a dark inner rim against bright blasts.
    for (int k = 1; k <= 7; ++k) {
        putpixel(bmp, k, 1, dark);
        putpixel(bmp, 1, k, dark);
    }
    for (int k = 0; k <= 7; ++k) {
        putpixel(bmp, k, 0, bright);
        putpixel(bmp, 0, k, bright);
    }
    // A tick on the sight ring pointing in at the aim point.
    for (int k = 5; k <= 7; ++k) {
        putpixel(bmp, k, k, bright);
        putpixel(bmp, k + 1, k, dark);
    }
    putpixel(bmp, 0, 0, rgb(255, 255, 255));
    return bmp;
}

BITMAP* paintPointer() {
    static const char* const art[] = {
        "K..........", "KK.........", "KWK........", "KWWK.......", "KWWWK......", "KWWWWK.....",
        "KWWWWWK....", "KWWWWWWK...", "KWWWWWWWK..", "KWWWWWWWWK.", "KWWWWWKKKKK", "KWWKWWK....",
        "KWK.KWWK...", "KK..KWWK...", "K....KWWK..", ".....KWWK..", "......KK...",
    };
    return fromArt(art, 17, {{'K', rgb(10, 12, 20)}, {'W', rgb(240, 244, 255)}});
}

BITMAP* paintEmblem() {
    const int w = 128, h = 48;
    BITMAP* bmp = blankSprite(w, h);
    // A plate with cut corners and a gold rim.
    const int plate[] = {6, 0, w - 7, 0, w - 1, 6, w - 1, h - 7, w - 7, h - 1, 6, h - 1, 0, h - 7, 0, 6};
    polygon(bmp, 8, plate, rgb(200, 160, 60));
    const int inner[] = {7, 2, w - 8, 2, w - 3, 7, w - 3, h - 8, w - 8, h - 3, 7, h - 3, 2, h - 8, 2, 7};
    polygon(bmp, 8, inner, rgb(14, 16, 40));
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            if (getpixel(bmp, x, y) == rgb(14, 16, 40))
                putpixel(bmp, x, y, mix(rgb(26, 30, 72), rgb(8, 8, 22), double(y) / h));
    // Title letters, drawn small and doubled for a chunky arcade look.
    BITMAP* word = create_bitmap_ex(32, 56, 8);
    clear_to_color(word, maskColour());
    textout_ex(word, font, "KORVATH", 0, 0, rgb(255, 255, 255), -1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 56; ++x) {
            if (getpixel(word, x, y) == maskColour()) continue;
            int c = mix(rgb(255, 236, 120), rgb(240, 110, 30), y / 7.0);
            int px = 8 + x * 2, py = 10 + y * 2;
            rectfill(bmp, px + 1, py + 1, px + 2, py + 2, rgb(60, 20, 10));
            rectfill(bmp, px, py, px + 1, py + 1, c);
        }
    destroy_bitmap(word);
    textout_centre_ex(bmp, font, "MISSILE DEFENCE", w / 2, 32, rgb(150, 190, 255), -1);
    return bmp;
}

BITMAP* paintIcon(int size, bool cutOut) {
    BITMAP* bmp = create_bitmap_ex(32, size, size);
    verticalGradient(bmp, 0, 0, size - 1, size - 1, rgb(8, 10, 34), rgb(70, 44, 96));
    // A blast in the sky, the interceptor's trail leading to it, and a skyline below. The
    // sky is drawn afresh for each size; the city is the game's own pixel art at the largest
    // whole scale that keeps its place, so it stays sharp.
    const double s = size / 32.0;
    const int whole = size >= 32 ? size / 32 : 1;
    if (size == 32) {
        for (int k = 0; k < 16; ++k) blendPixel(bmp, 5 + k, 22 - k * 3 / 4 - k / 4, rgb(230, 230, 240), 0.25 + k * 0.04);
    } else {
        // Stars where the sky has room for them, then a soft trail fading in toward the blast.
        if (size >= 64) {
            dice stars(static_cast<std::uint32_t>(size));
            for (int i = 0; i < size / 3; ++i) {
                int x = stars.below(size), y = stars.below(size * 9 / 16);
                blendPixel(bmp, x, y, rgb(220, 225, 255), 0.25 + 0.5 * stars.unit());
            }
        }
        const int steps = 16 * size / 8;
        for (int k = 0; k <= steps; ++k) {
            double t = double(k) / steps;
            glow(bmp, (5.5 + 15.0 * t) * s, (22.5 - 14.0 * t) * s, 0.9 * s, rgb(230, 230, 240), (0.25 + 0.6 * t) / 4);
        }
    }
    glow(bmp, 23.0 * s, 7.0 * s, 10.0 * s, rgb(255, 160, 50), 0.95);
    shadedDisc(bmp, 23.0 * s, 7.0 * s, 3.5 * s, rgb(255, 255, 220), rgb(255, 180, 60));
    BITMAP* city = paintCity(1);
    // Its top 19 rows: the rest would stand below the icon's edge.
    BITMAP* big = create_bitmap_ex(32, city->w * whole, 19 * whole);
    for (int y = 0; y < big->h; ++y)
        for (int x = 0; x < big->w; ++x) _putpixel32(big, x, y, _getpixel32(city, x / whole, y / whole));
    // Standing on the bottom edge inside the rim, a little right of the middle.
    int rim = whole;
    masked_blit(big, bmp, 0, 0, (size - big->w + 1) / 2, size - rim - big->h + 1, big->w, big->h);
    destroy_bitmap(big);
    destroy_bitmap(city);
    if (!cutOut) {
        for (int i = 0; i < rim; ++i) rect(bmp, i, i, size - 1 - i, size - 1 - i, rgb(200, 160, 60));
        return bmp;
    }
    // A desktop shows the icon on its own background: the picture becomes a plate with
    // round corners, the rim follows them, and what lies outside is the mask colour, which
    // becomes transparent in the desktop's copy. Measured from each pixel's middle.
    const double half = size / 2.0, corner = size / 5.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = std::max(std::fabs(x + 0.5 - half) - (half - corner), 0.0);
            double dy = std::max(std::fabs(y + 0.5 - half) - (half - corner), 0.0);
            double outside = std::sqrt(dx * dx + dy * dy) - corner;
            if (outside > 0)
                putpixel(bmp, x, y, maskColour());
            else if (outside > -std::max(1.0, 1.5 * whole))
                putpixel(bmp, x, y, rgb(200, 160, 60));
        }
    return bmp;
}
