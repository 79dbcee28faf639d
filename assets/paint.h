// Small drawing helpers shared by the picture painters: colours, blending and shapes
// on 32-bit memory bitmaps.
#pragma once

#include <allegro.h>

#include <cstdint>

namespace paint {

// The sprite mask colour in 32-bit bitmaps: pixels of this colour are not drawn.
int maskColour();

int rgb(int r, int g, int b);
// Linear mix of two colours: t = 0 gives a, t = 1 gives b.
int mix(int a, int b, double t);
// Scales the brightness of a colour (1 keeps it, below 1 darkens, above 1 lightens).
int shade(int colour, double factor);

// A fresh 32-bit bitmap filled with the mask colour.
BITMAP* blankSprite(int w, int h);

// Lays colour over the pixel at (x, y) with opacity a (0..1); off-bitmap pixels are ignored.
void blendPixel(BITMAP* bmp, int x, int y, int colour, double a);
// Sets a pixel only when it lies on the bitmap.
void dot(BITMAP* bmp, int x, int y, int colour);
// Like blendPixel, but leaves mask pixels alone, so a sprite's outline stays as it is.
void tint(BITMAP* bmp, int x, int y, int colour, double a);
// Tints every non-mask pixel within radius r, strongest (`strength`) at the centre.
void spriteGlow(BITMAP* bmp, double cx, double cy, double r, int colour, double strength);

// Fills rows y1..y2 of columns x1..x2 with a top-to-bottom gradient.
void verticalGradient(BITMAP* bmp, int x1, int y1, int x2, int y2, int top, int bottom);

// A hard-edged disc whose colour runs from `centre` in the middle to `rim` at the edge;
// (lightX, lightY) shifts the bright spot (in units of the radius) for a rounded look.
void shadedDisc(BITMAP* bmp, double cx, double cy, double r, int centre, int rim,
                double lightX = 0.0, double lightY = 0.0);
// A soft glow: colour blended in with an opacity falling from `strength` at the centre to 0 at r.
void glow(BITMAP* bmp, double cx, double cy, double r, int colour, double strength);

// Deterministic pseudo-random numbers, so every build paints the same pictures.
class dice {
public:
    explicit dice(std::uint32_t seed) : state(seed ? seed : 1u) {}
    std::uint32_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }

private:
    std::uint32_t state;
};

}  // namespace paint
