// Small drawing helpers shared by the picture painters.
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

// Rounds a channel value to the nearest whole number after limiting it to 0..255. The colour
// arithmetic in mix and shade goes through it, and the blending and shape helpers build on mix, so
// an overshooting result saturates instead of spilling into a neighbouring channel.
int clampByte(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

int maskColour() { return makecol32(255, 0, 255); }

int rgb(int r, int g, int b) {
    return makecol32(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// Each channel is mixed on its own: 100 towards 200 at t = 0.25 gives 125. t itself is not
// limited, so a value outside 0..1 extrapolates until the channels saturate.
int mix(int a, int b, double t) {
    return makecol32(clampByte(getr32(a) + (getr32(b) - getr32(a)) * t),
                     clampByte(getg32(a) + (getg32(b) - getg32(a)) * t),
                     clampByte(getb32(a) + (getb32(b) - getb32(a)) * t));
}

int shade(int colour, double factor) {
    return makecol32(clampByte(getr32(colour) * factor), clampByte(getg32(colour) * factor),
                     clampByte(getb32(colour) * factor));
}

BITMAP* blankSprite(int w, int h) {
    BITMAP* bmp = create_bitmap_ex(32, w, h);
    clear_to_color(bmp, maskColour());
    return bmp;
}

void blendPixel(BITMAP* bmp, int x, int y, int colour, double a) {
    if (x < 0 || y < 0 || x >= bmp->w || y >= bmp->h || a <= 0.0) return;
    int below = getpixel(bmp, x, y);
    putpixel(bmp, x, y, mix(below, colour, std::min(a, 1.0)));
}

void dot(BITMAP* bmp, int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= bmp->w || y >= bmp->h) return;
    putpixel(bmp, x, y, colour);
}

void tint(BITMAP* bmp, int x, int y, int colour, double a) {
    if (x < 0 || y < 0 || x >= bmp->w || y >= bmp->h) return;
    // Blending into a mask pixel would give a colour that no longer equals the mask, so it would
    // start to be drawn.
    if (getpixel(bmp, x, y) == maskColour()) return;
    blendPixel(bmp, x, y, colour, a);
}

void spriteGlow(BITMAP* bmp, double cx, double cy, double r, int colour, double strength) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r) + 1; ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5. The opacity falls linearly
            // here, while glow squares it: halfway out this keeps 0.5 of the strength, glow 0.25.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d < 1.0) tint(bmp, x, y, colour, strength * (1.0 - d));
        }
}

void verticalGradient(BITMAP* bmp, int x1, int y1, int x2, int y2, int top, int bottom) {
    for (int y = y1; y <= y2; ++y) {
        // A single row would divide by zero, so it takes the top colour.
        double t = (y2 == y1) ? 0.0 : double(y - y1) / (y2 - y1);
        hline(bmp, x1, y, x2, mix(top, bottom, t));
    }
}

void shadedDisc(BITMAP* bmp, double cx, double cy, double r, int centre, int rim, double lightX,
                double lightY) {
    int x1 = static_cast<int>(std::floor(cx - r)), x2 = static_cast<int>(std::ceil(cx + r));
    int y1 = static_cast<int>(std::floor(cy - r)), y2 = static_cast<int>(std::ceil(cy + r));
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > r * r) continue;
            double lx = dx - lightX * r, ly = dy - lightY * r;
            // The divisor is the distance from the shifted bright spot to the farthest point of
            // the edge, so t reaches 1 only there. With light (-0.35, -0.35) the nearest edge gets
            // t of about 0.34.
            double t = std::min(1.0, std::sqrt(lx * lx + ly * ly) / (r * (1.0 + std::hypot(lightX, lightY))));
            dot(bmp, x, y, mix(centre, rim, t));
        }
    }
}

void glow(BITMAP* bmp, double cx, double cy, double r, int colour, double strength) {
    int x1 = static_cast<int>(std::floor(cx - r)), x2 = static_cast<int>(std::ceil(cx + r));
    int y1 = static_cast<int>(std::floor(cy - r)), y2 = static_cast<int>(std::ceil(cy + r));
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1.0) continue;
            double fall = (1.0 - d) * (1.0 - d);
            blendPixel(bmp, x, y, colour, strength * fall);
        }
    }
}

// A zero state would stay zero for good, which is why the constructor replaces a zero seed.
// Changing the shifts or their order changes everything painted from these numbers.
std::uint32_t dice::next() {
    // xorshift32: small, fast and the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace paint
