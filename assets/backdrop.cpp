// The play field's background: night sky, moon, hills, ground, the pedestals under the
// launch bases and the silo shaft.
#include "backdrop.h"

#include <algorithm>
#include <cmath>

#include "layout.h"
#include "paint.h"

using namespace paint;
using namespace layout;

namespace {

// Sky colour by row: deep blue-black overhead, warming to a violet glow at the horizon.
int skyColour(int y) {
    struct stop {
        int y, r, g, b;
    };
    static const stop stops[] = {
        {0, 4, 6, 18}, {170, 10, 14, 40}, {320, 26, 26, 66}, {410, 58, 42, 90}, {450, 96, 58, 96}};
    const int count = sizeof(stops) / sizeof(stops[0]);
    if (y <= stops[0].y) return rgb(stops[0].r, stops[0].g, stops[0].b);
    for (int i = 1; i < count; ++i) {
        if (y <= stops[i].y) {
            const stop& a = stops[i - 1];
            const stop& b = stops[i];
            double t = double(y - a.y) / (b.y - a.y);
            return mix(rgb(a.r, a.g, a.b), rgb(b.r, b.g, b.b), t);
        }
    }
    const stop& last = stops[count - 1];
    return rgb(last.r, last.g, last.b);
}

void paintSky(BITMAP* bmp) {
    for (int y = 0; y < screenH; ++y) hline(bmp, 0, y, screenW - 1, skyColour(y));
}

void paintStars(BITMAP* bmp) {
    dice d(20240611);
    // Faint stars, thicker overhead and thinning toward the hazy horizon.
    for (int i = 0; i < 520; ++i) {
        int x = d.below(screenW);
        int y = static_cast<int>(std::pow(d.unit(), 1.5) * 400.0);
        double bright = 0.2 + 0.8 * std::pow(d.unit(), 3.0);
        double haze = 1.0 - y / 430.0;
        int tint = d.below(3);
        int colour = tint == 0 ? rgb(255, 255, 255) : tint == 1 ? rgb(190, 210, 255) : rgb(255, 236, 200);
        blendPixel(bmp, x, y, colour, bright * haze);
    }
    // A faint band of dust and stars across the sky.
    for (int i = 0; i < 900; ++i) {
        double t = d.unit();
        double along = -40.0 + t * 720.0;
        double across = (d.unit() + d.unit() + d.unit() - 1.5) * 34.0;
        int x = static_cast<int>(along + across * 0.45);
        int y = static_cast<int>(300.0 - t * 290.0 + across);
        blendPixel(bmp, x, y, rgb(200, 205, 255), 0.12 + 0.35 * std::pow(d.unit(), 4.0));
    }
    // A few bright stars with a small glint.
    for (int i = 0; i < 16; ++i) {
        int x = 8 + d.below(screenW - 16);
        int y = 6 + d.below(260);
        int colour = i % 3 == 0 ? rgb(210, 225, 255) : rgb(255, 250, 235);
        putpixel(bmp, x, y, colour);
        int arm = 1 + d.below(3);
        for (int k = 1; k <= arm; ++k) {
            double a = 0.6 / k;
            blendPixel(bmp, x - k, y, colour, a);
            blendPixel(bmp, x + k, y, colour, a);
            blendPixel(bmp, x, y - k, colour, a);
            blendPixel(bmp, x, y + k, colour, a);
        }
    }
}

void paintMoon(BITMAP* bmp) {
    const double cx = 96.0, cy = 72.0, r = 17.0;
    glow(bmp, cx, cy, 90.0, rgb(150, 160, 220), 0.16);
    glow(bmp, cx, cy, 34.0, rgb(220, 225, 255), 0.25);
    shadedDisc(bmp, cx, cy, r, rgb(250, 248, 232), rgb(176, 174, 170), -0.35, -0.35);
    // Craters: darker patches with a lit lower-right rim.
    struct crater {
        double dx, dy, r;
    };
    static const crater craters[] = {{-6, -3, 4.0}, {5, 4, 3.0}, {2, -9, 2.2}, {-3, 8, 2.5}, {9, -3, 1.8}};
    for (const crater& c : craters) {
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x) {
                double d = std::hypot(x, y);
                if (d > c.r) continue;
                double depth = 0.35 * (1.0 - d / (c.r + 1));
                blendPixel(bmp, int(cx + c.dx + x), int(cy + c.dy + y), rgb(120, 118, 120), depth);
            }
    }
}

// A hill line made of a few sine waves; `base` is its mean row.
double ridge(double x, double base, double a1, double f1, double a2, double f2, double a3, double f3) {
    return base - a1 * std::sin(x * f1 + 1.3) - a2 * std::sin(x * f2 + 0.4) - a3 * std::sin(x * f3 + 2.1);
}

double farRidge(double x) { return ridge(x, 398.0, 20.0, 0.0105, 13.0, 0.027, 5.0, 0.071); }

// Long, thin clouds low over the hills: dark bands lit faintly on top by the moon.
void paintClouds(BITMAP* bmp) {
    struct cloud {
        double cx, cy, rx, ry;
    };
    static const cloud clouds[] = {{150, 318, 120, 5}, {230, 326, 80, 3.5}, {470, 300, 140, 6},
                                   {560, 312, 70, 3}, {380, 342, 110, 4}, {40, 340, 60, 3}};
    for (const cloud& c : clouds) {
        for (int y = int(c.cy - c.ry) - 1; y <= int(c.cy + c.ry) + 1; ++y)
            for (int x = int(c.cx - c.rx); x <= int(c.cx + c.rx); ++x) {
                double dx = (x - c.cx) / c.rx, dy = (y - c.cy) / c.ry;
                double d = dx * dx + dy * dy;
                if (d >= 1.0) continue;
                double body = (1.0 - d) * 0.55;
                blendPixel(bmp, x, y, rgb(26, 20, 52), body);
                if (dy < -0.45) blendPixel(bmp, x, y, rgb(150, 130, 190), 0.18 * (1.0 - d));
            }
    }
}

void paintHills(BITMAP* bmp) {
    // Far mountains: dark against the horizon glow, the slopes that face the moon lit.
    for (int x = 0; x < screenW; ++x) {
        int top = static_cast<int>(farRidge(x));
        double climb = farRidge(x - 1.0) - farRidge(x + 1.0);  // > 0 where the slope faces left
        double light = std::clamp(climb * 0.8, 0.0, 1.0);
        for (int y = top; y < groundTop; ++y) {
            int c = mix(rgb(34, 28, 64), rgb(22, 18, 44), std::min(1.0, (y - top) / 50.0));
            if (y - top < 3) c = mix(c, rgb(92, 80, 136), light * (1.0 - (y - top) / 3.0));
            putpixel(bmp, x, y, c);
        }
    }
    // Near hills, darker, with a scatter of distant lights.
    dice d(77);
    for (int x = 0; x < screenW; ++x) {
        int top = static_cast<int>(ridge(x, 432.0, 6.0, 0.019, 4.0, 0.043, 2.0, 0.13));
        vline(bmp, x, top, groundTop, rgb(20, 18, 38));
        putpixel(bmp, x, top, rgb(40, 36, 66));
        if (d.below(40) == 0) {
            int y = top + 3 + d.below(std::max(1, groundTop - top - 4));
            putpixel(bmp, x, y, d.below(2) ? rgb(200, 160, 90) : rgb(150, 170, 210));
        }
    }
}

void paintGround(BITMAP* bmp) {
    dice d(4242);
    for (int x = 0; x < screenW; ++x) {
        int top = groundTop + static_cast<int>(std::lround(std::sin(x * 0.045) + 0.7 * std::sin(x * 0.13 + 1.0)));
        putpixel(bmp, x, top - 1, rgb(60, 70, 58));
        putpixel(bmp, x, top, rgb(74, 86, 64));
        for (int y = top + 1; y < screenH; ++y) {
            double t = std::min(1.0, double(y - top) / 14.0);
            putpixel(bmp, x, y, mix(rgb(46, 48, 44), rgb(26, 24, 28), t));
        }
        // Tufts of grass and the odd pebble.
        if (d.below(5) == 0) putpixel(bmp, x, top - 2, rgb(48, 60, 46));
        if (d.below(9) == 0) putpixel(bmp, x, top + 3 + d.below(6), rgb(70, 68, 64));
    }
}

// The concrete pedestal that lifts a launch base, from its outer column (at the screen
// edge) to its inner column (under the base's edge toward the cities).
void paintPedestal(BITMAP* bmp, int outer, int inner) {
    const int top = blockTop;
    const int bottom = hudTop - 1;
    const int facing = inner > outer ? 1 : -1;
    for (int y = top; y <= bottom; ++y) {
        int slope = (y - top) / 6;  // a buttress leaning out toward the cities
        int x1 = std::min(outer, inner + facing * slope);
        int x2 = std::max(outer, inner + facing * slope);
        double t = double(y - top) / (bottom - top);
        hline(bmp, x1, y, x2, mix(rgb(92, 96, 114), rgb(48, 50, 62), t));
        // The face of the buttress in shadow (left pedestal) or in moonlight (right one).
        int edge = inner + facing * slope;
        putpixel(bmp, edge, y, facing > 0 ? rgb(40, 42, 54) : rgb(130, 134, 150));
    }
    // A heavy lip under the base.
    for (int x = std::min(outer, inner); x <= std::max(outer, inner); ++x) {
        putpixel(bmp, x, top, rgb(156, 160, 176));
        putpixel(bmp, x, top + 1, rgb(120, 124, 140));
        for (int y = top + 2; y <= top + 5; ++y) putpixel(bmp, x, y, rgb(66, 68, 82));
        putpixel(bmp, x, top + 6, rgb(44, 46, 58));
        if (x % 6 == 3) putpixel(bmp, x, top + 3, rgb(130, 134, 150));
    }
    // Panel seams and rivets.
    for (int k = 1; k <= 3; ++k) {
        int x = outer + facing * (k * 12);
        vline(bmp, x, top + 7, bottom, rgb(56, 58, 72));
        vline(bmp, x + 1, top + 7, bottom, rgb(104, 108, 126));
    }
    for (int x = std::min(outer, inner); x <= std::max(outer, inner); ++x) {
        putpixel(bmp, x, top + 24, rgb(54, 56, 70));
        putpixel(bmp, x, top + 25, rgb(98, 102, 120));
    }
    for (int k = 0; k < 4; ++k) {
        int x = outer + facing * (6 + k * 12);
        putpixel(bmp, x, top + 10, rgb(150, 154, 170));
        putpixel(bmp, x, top + 29, rgb(150, 154, 170));
    }
    // A lit bunker slit and a red warning lamp on the face toward the cities.
    int slitX = outer + facing * 20;
    for (int x = 0; x < 9; ++x) {
        putpixel(bmp, slitX + facing * x, top + 15, rgb(30, 28, 30));
        putpixel(bmp, slitX + facing * x, top + 16, rgb(230, 190, 110));
        putpixel(bmp, slitX + facing * x, top + 17, rgb(150, 110, 60));
    }
    int lampX = inner - facing * 3;
    glow(bmp, lampX + 0.5, top + 10.5, 6.0, rgb(255, 60, 40), 0.5);
    putpixel(bmp, lampX, top + 10, rgb(255, 120, 100));
}

// Earth banked up against both sides of the silo, so it sits dug into the ground.
void paintSiloBerms(BITMAP* bmp) {
    const int rise = 28, top = siloY + 5, bottom = hudTop - 1;
    for (int y = top; y <= bottom; ++y) {
        int reach = (y - top) * rise / (bottom - top);
        double t = double(y - top) / (bottom - top);
        int fill = mix(rgb(54, 56, 50), rgb(30, 28, 32), t);
        hline(bmp, siloX - reach, y, siloX + 2, fill);
        hline(bmp, siloX + siloW - 3, y, siloX + siloW - 1 + reach, fill);
        putpixel(bmp, siloX - reach, y, rgb(80, 94, 68));                 // moonlit bank
        putpixel(bmp, siloX + siloW - 1 + reach, y, rgb(40, 44, 40));     // bank in shadow
    }
}

// The inside of the silo, seen between its doors when they open.
void paintSiloShaft(BITMAP* bmp) {
    const int x1 = siloX + siloWall - 2, x2 = siloX + siloW - siloWall + 1;
    const int y1 = siloY, y2 = hudTop - 1;
    for (int y = y1; y <= y2; ++y) {
        double t = double(y - y1) / (y2 - y1);
        for (int x = x1; x <= x2; ++x) {
            double side = std::abs(x - (x1 + x2) / 2.0) / ((x2 - x1) / 2.0);
            putpixel(bmp, x, y, shade(mix(rgb(40, 44, 56), rgb(14, 14, 20), t), 1.0 - 0.45 * side));
        }
    }
    // Guide rails, rungs and the launch pad with its hazard edge.
    for (int y = y1; y <= y2; ++y) {
        putpixel(bmp, x1 + 2, y, rgb(84, 90, 106));
        putpixel(bmp, x2 - 2, y, rgb(84, 90, 106));
        if ((y - y1) % 6 == 0) {
            hline(bmp, x1 + 3, y, x1 + 5, rgb(60, 64, 78));
            hline(bmp, x2 - 5, y, x2 - 3, rgb(60, 64, 78));
        }
    }
    for (int x = x1; x <= x2; ++x) {
        putpixel(bmp, x, y2 - 2, ((x / 3) % 2) ? rgb(200, 160, 40) : rgb(30, 28, 26));
        putpixel(bmp, x, y2 - 1, rgb(70, 72, 84));
        putpixel(bmp, x, y2, rgb(50, 52, 60));
    }
    glow(bmp, (x1 + x2) / 2.0, y2 - 3.0, 14.0, rgb(255, 140, 60), 0.18);
}

}  // namespace

BITMAP* paintBackground() {
    BITMAP* bmp = create_bitmap_ex(32, screenW, screenH);
    paintSky(bmp);
    paintStars(bmp);
    paintMoon(bmp);
    paintClouds(bmp);
    paintHills(bmp);
    paintGround(bmp);
    paintPedestal(bmp, 0, leftBaseX + baseSize - 1);
    paintPedestal(bmp, screenW - 1, rightBaseX);
    paintSiloBerms(bmp);
    paintSiloShaft(bmp);
    return bmp;
}
