// The standing structures of the ground: cities and their rubble, the launch bases intact
// and wrecked, and the frames of the MOAM silo door.
#include "structures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout.h"
#include "paint.h"

using namespace paint;

namespace {

const int cityFoot = 27;  // last row of the buildings; the two rows below are the plaza

int windowColour(dice& d) {
    switch (d.below(6)) {
        case 0: return rgb(245, 245, 215);
        case 1: return rgb(150, 220, 255);
        default: return rgb(255, 206, 104);
    }
}

// One building of a skyline: a lit left edge and roof, a shadowed right edge, and a grid
// of windows of which about `lit` are lit.
void tower(BITMAP* bmp, int x1, int top, int x2, int wall, dice& d, double lit) {
    rectfill(bmp, x1, top, x2, cityFoot, wall);
    vline(bmp, x1, top, cityFoot, shade(wall, 1.3));
    vline(bmp, x2, top, cityFoot, shade(wall, 0.62));
    hline(bmp, x1, top, x2, shade(wall, 1.5));
    for (int y = top + 2; y < cityFoot - 1; y += 2)
        for (int x = x1 + 1; x < x2; x += 2)
            putpixel(bmp, x, y, d.unit() < lit ? windowColour(d) : shade(wall, 0.5));
}

void plaza(BITMAP* bmp, dice* cracks) {
    hline(bmp, 0, cityFoot + 1, layout::citySize - 1, rgb(96, 98, 108));
    hline(bmp, 0, cityFoot + 2, layout::citySize - 1, rgb(58, 60, 70));
    if (cracks)
        for (int i = 0; i < 6; ++i) putpixel(bmp, cracks->below(layout::citySize), cityFoot + 1, rgb(40, 38, 40));
}

void cityEven(BITMAP* bmp, dice& d) {
    tower(bmp, 17, 7, 23, rgb(44, 50, 76), d, 0.35);  // a slab behind the others
    tower(bmp, 2, 5, 8, rgb(72, 82, 114), d, 0.55);
    vline(bmp, 5, 0, 4, rgb(140, 142, 160));  // mast with its warning light
    putpixel(bmp, 5, 0, rgb(255, 70, 60));
    tower(bmp, 9, 14, 15, rgb(88, 92, 112), d, 0.5);
    tower(bmp, 15, 20, 27, rgb(64, 74, 102), d, 0.6);
    for (int y = 14; y <= 20; ++y)  // glass dome on the hall
        for (int x = 15; x <= 27; ++x) {
            double dx = x + 0.5 - 21.5, dy = y + 0.5 - 20.5;
            double r = std::hypot(dx, dy * 1.05);
            if (r > 6.2) continue;
            double t = std::hypot(dx + 2.0, dy + 3.0) / 9.0;
            putpixel(bmp, x, y, mix(rgb(150, 230, 235), rgb(36, 86, 116), std::min(1.0, t)));
        }
    putpixel(bmp, 19, 16, rgb(230, 255, 255));
    plaza(bmp, nullptr);
}

void cityOdd(BITMAP* bmp, dice& d) {
    tower(bmp, 10, 10, 15, rgb(44, 50, 76), d, 0.3);
    tower(bmp, 2, 8, 7, rgb(96, 86, 104), d, 0.55);
    tower(bmp, 19, 4, 25, rgb(70, 86, 114), d, 0.55);
    // A needle spire on the tall tower.
    putpixel(bmp, 22, 0, rgb(200, 210, 230));
    putpixel(bmp, 22, 1, rgb(170, 180, 200));
    hline(bmp, 21, 2, 23, rgb(150, 160, 180));
    hline(bmp, 21, 3, 23, rgb(120, 130, 150));
    // Sky bridge between the two towers.
    hline(bmp, 8, 11, 18, rgb(130, 140, 160));
    for (int x = 8; x <= 18; ++x) putpixel(bmp, x, 12, x % 2 ? rgb(255, 206, 104) : rgb(60, 64, 80));
    hline(bmp, 8, 13, 18, rgb(60, 64, 80));
    // A stepped hall in front.
    tower(bmp, 8, 19, 18, rgb(84, 92, 110), d, 0.5);
    tower(bmp, 10, 16, 16, rgb(84, 92, 110), d, 0.5);
    tower(bmp, 25, 18, 28, rgb(66, 72, 96), d, 0.5);
    plaza(bmp, nullptr);
}

// The broken stump of a building: jagged top, blown-out windows, a few still burning.
void stump(BITMAP* bmp, int x1, int x2, int top, dice& d) {
    for (int x = x1; x <= x2; ++x) {
        int t = top + d.below(4);
        for (int y = t; y <= cityFoot; ++y) {
            int c = mix(rgb(74, 68, 70), rgb(40, 36, 38), double(y - t) / 20.0);
            if (x == x1) c = shade(c, 1.25);
            if (x == x2) c = shade(c, 0.7);
            if ((y - top) % 2 == 0 && x > x1 && x < x2 && (x - x1) % 2 == 1 && y > t + 1)
                c = d.below(5) == 0 ? rgb(255, 120, 40) : rgb(20, 16, 18);
            putpixel(bmp, x, y, c);
        }
    }
}

void rubbleHeap(BITMAP* bmp, dice& d, double phase) {
    for (int x = 0; x < layout::citySize; ++x) {
        double h = 4.0 + 2.5 * std::sin(x * 0.45 + phase) + 1.5 * std::sin(x * 1.3 + phase * 2.0) + d.unit() * 1.5;
        if (x == 0 || x == layout::citySize - 1) h = std::min(h, 2.0);
        int top = cityFoot - static_cast<int>(h);
        for (int y = top; y <= cityFoot; ++y) {
            static const int debris[] = {rgb(96, 88, 84), rgb(66, 60, 60), rgb(52, 48, 50), rgb(80, 76, 80)};
            int c = debris[d.below(4)];
            if (y == top) c = shade(c, 1.2);
            putpixel(bmp, x, y, c);
        }
    }
}

void embers(BITMAP* bmp, dice& d, int count) {
    for (int i = 0; i < count; ++i) {
        int x = 1 + d.below(layout::citySize - 2);
        // Drop onto the topmost debris pixel of the column.
        for (int y = 0; y <= cityFoot; ++y) {
            if (getpixel(bmp, x, y) == maskColour()) continue;
            putpixel(bmp, x, y + d.below(2), d.below(3) ? rgb(255, 110, 30) : rgb(255, 210, 90));
            break;
        }
    }
}

// Shading across a body of columns x1..x2: lit on the left, falling into shadow on the right.
double sideLight(int x, int x1, int x2) { return 1.15 - 0.4 * double(x - x1) / std::max(1, x2 - x1); }

}  // namespace

BITMAP* paintCity(int look) {
    BITMAP* bmp = blankSprite(layout::citySize, layout::citySize);
    dice d(look ? 1301 : 1201);
    if (look == 0)
        cityEven(bmp, d);
    else
        cityOdd(bmp, d);
    return bmp;
}

BITMAP* paintRubble(int look) {
    BITMAP* bmp = blankSprite(layout::citySize, layout::citySize);
    dice d(look ? 2301 : 2201);
    if (look == 0) {
        stump(bmp, 2, 7, 14, d);
        stump(bmp, 17, 22, 18, d);
    } else {
        stump(bmp, 2, 6, 18, d);
        stump(bmp, 19, 24, 11, d);
        // A bent girder left of the tall stump.
        for (int k = 0; k < 6; ++k) putpixel(bmp, 18 - k / 2, 16 - k, rgb(110, 100, 96));
    }
    rubbleHeap(bmp, d, look ? 2.0 : 0.5);
    embers(bmp, d, 7);
    plaza(bmp, &d);
    return bmp;
}

BITMAP* paintLaunchBase() {
    const int size = layout::baseSize;
    BITMAP* bmp = blankSprite(size, size);
    // Armoured body: a sloped bunker, widest at its foot.
    const int body[] = {9, 14, 38, 14, 47, 38, 47, 47, 0, 47, 0, 38};
    polygon(bmp, 6, body, rgb(98, 106, 130));
    for (int y = 14; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (getpixel(bmp, x, y) != maskColour())
                putpixel(bmp, x, y,
                         shade(getpixel(bmp, x, y), (1.12 - 0.3 * (y - 14) / 33.0) * sideLight(x, 0, size - 1)));
    // Sloped edges catch the light on the left and fall into shadow on the right.
    for (int y = 14; y <= 38; ++y) {
        int left = 9 - (y - 14) * 9 / 24, right = 38 + (y - 14) * 9 / 24;
        putpixel(bmp, left, y, rgb(168, 176, 196));
        putpixel(bmp, right, y, rgb(52, 56, 70));
    }
    hline(bmp, 9, 14, 38, rgb(176, 182, 200));
    // Racks of ready missiles in recesses on both flanks.
    for (int side = 0; side < 2; ++side) {
        int x0 = side == 0 ? 3 : 36;
        rectfill(bmp, x0, 26, x0 + 8, 38, rgb(30, 32, 42));
        rect(bmp, x0 - 1, 25, x0 + 9, 39, side == 0 ? rgb(150, 156, 176) : rgb(60, 64, 80));
        for (int m = 0; m < 3; ++m) {
            int mx = x0 + 1 + m * 3;
            putpixel(bmp, mx, 28, rgb(230, 70, 60));
            vline(bmp, mx, 29, 37, rgb(220, 222, 232));
            vline(bmp, mx + 1, 29, 37, rgb(150, 154, 170));
            putpixel(bmp, mx, 33, rgb(70, 130, 230));
            putpixel(bmp, mx + 1, 33, rgb(50, 90, 180));
        }
    }
    // The central loading door with its slats.
    rectfill(bmp, 17, 20, 30, 39, rgb(38, 40, 52));
    rectfill(bmp, 19, 22, 28, 39, rgb(70, 76, 92));
    for (int y = 24; y <= 38; y += 3) hline(bmp, 19, y, 28, rgb(48, 52, 64));
    vline(bmp, 19, 22, 39, rgb(104, 110, 128));
    hline(bmp, 19, 21, 28, rgb(255, 180, 60));
    // Status lamps along the shoulder.
    for (int x : {12, 16, 31, 35}) putpixel(bmp, x, 17, rgb(90, 255, 140));
    // Hazard stripes and the skirt.
    for (int x = 0; x < size; ++x) {
        for (int y = 40; y <= 42; ++y) putpixel(bmp, x, y, ((x + y) / 3) % 2 ? rgb(30, 28, 26) : rgb(222, 184, 44));
        putpixel(bmp, x, 43, rgb(150, 156, 174));
        for (int y = 44; y < size; ++y) putpixel(bmp, x, y, shade(rgb(62, 64, 78), sideLight(x, 0, size - 1)));
    }
    // The turret mount: a collar just under the turret's pivot, for its hub to sit on.
    const int px = layout::turretPivotX, top = layout::turretPivotY + 3, foot = top + 6;
    const int mount[] = {px - 9, top, px + 8, top, px + 11, foot, px - 12, foot};
    polygon(bmp, 4, mount, rgb(118, 124, 146));
    for (int y = top; y < foot; ++y)
        for (int x = px - 12; x <= px + 11; ++x)
            if (getpixel(bmp, x, y) != maskColour())
                putpixel(bmp, x, y, shade(rgb(118, 124, 146), sideLight(x, px - 12, px + 11)));
    hline(bmp, px - 9, top, px + 8, rgb(186, 192, 210));
    hline(bmp, px - 11, foot - 2, px + 10, rgb(56, 60, 74));
    return bmp;
}

BITMAP* paintWreckedBase() {
    BITMAP* bmp = paintLaunchBase();
    const int size = layout::baseSize;
    dice d(909);
    // Blow the top away: a jagged break line with a crater in the middle.
    std::vector<int> cut(size);
    for (int x = 0; x < size; ++x) {
        int crater = std::max(0, 11 - std::abs(x - 24));
        cut[x] = 21 + static_cast<int>(3.0 * std::sin(x * 0.7)) + d.below(4) + crater;
        for (int y = 0; y < cut[x]; ++y) putpixel(bmp, x, y, maskColour());
    }
    // Scorch what is left.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int c = getpixel(bmp, x, y);
            if (c == maskColour()) continue;
            double soot = std::clamp(0.85 - (y - cut[x]) * 0.015 + d.unit() * 0.15, 0.45, 0.92);
            putpixel(bmp, x, y, mix(c, rgb(30, 24, 24), soot));
        }
    // Twisted girders standing out of the break.
    struct girder {
        int x, bend, length;
    };
    const girder girders[] = {{8, -1, 9}, {14, 1, 7}, {37, 1, 10}, {41, -1, 6}};
    for (const girder& g : girders) {
        for (int k = 0; k < g.length; ++k) {
            int gx = g.x + g.bend * (k * k / 12), gy = cut[g.x] - 1 - k;
            dot(bmp, gx, gy, k % 3 == 0 ? rgb(120, 104, 96) : rgb(84, 76, 74));
        }
    }
    // Embers along the break and a glow from the crater.
    for (int x = 1; x < size - 1; ++x) {
        if (d.below(3) == 0) putpixel(bmp, x, cut[x], d.below(2) ? rgb(255, 120, 30) : rgb(255, 200, 80));
        if (d.below(5) == 0) putpixel(bmp, x, cut[x] + 1, rgb(200, 60, 20));
    }
    spriteGlow(bmp, 24.0, cut[24] + 2.0, 12.0, rgb(255, 110, 30), 0.6);
    return bmp;
}

BITMAP* paintSiloDoor(int stage, int stages) {
    const int w = layout::siloW, h = layout::siloH, wall = layout::siloWall;
    const int leaf = (w - 2 * wall) / 2;       // each door leaf covers half the opening
    const int sill = h - 3;                    // rows from here down are the sill
    const int retract = leaf * stage / std::max(1, stages - 1);
    BITMAP* bmp = blankSprite(w, h);

    // Door leaves: slide sideways into the walls; a leaf column u = leaf - 1 is the meeting edge.
    for (int u = 0; u < leaf; ++u) {
        int x = wall + u - retract;
        if (x < wall) continue;
        for (int y = 0; y < sill; ++y) {
            int c = mix(rgb(124, 132, 150), rgb(84, 90, 106), double(y) / sill);
            if (y % 5 == 4) c = shade(c, 0.7);  // ribs
            if (y % 5 == 0) c = shade(c, 1.15);
            if (u >= leaf - 3) c = ((u + y) / 2) % 2 ? rgb(30, 28, 26) : rgb(220, 180, 40);
            if (u == 0) c = shade(c, 0.6);
            putpixel(bmp, x, y, c);
            putpixel(bmp, w - 1 - x, y, shade(c, 0.82));
        }
    }
    // Walls with a chamfered top; the left one faces the moon.
    for (int y = 0; y < h; ++y) {
        int chamfer = std::max(0, 3 - y);
        for (int x = chamfer; x < wall; ++x) {
            int c = mix(rgb(120, 124, 140), rgb(66, 68, 82), double(y) / h);
            if (y == chamfer || x == chamfer) c = shade(c, 1.3);
            if (x == wall - 1) c = rgb(40, 42, 52);
            if (y >= 21 && y <= 23) c = ((x + y) / 2) % 2 ? rgb(30, 28, 26) : rgb(220, 180, 40);
            putpixel(bmp, x, y, c);
            putpixel(bmp, w - 1 - x, y, x == wall - 1 ? c : shade(c, 0.75));
        }
    }
    // Signal lamps: green when shut, amber while moving, red when open.
    int lamp = stage == 0 ? rgb(90, 255, 120) : stage == stages - 1 ? rgb(255, 60, 50) : rgb(255, 190, 40);
    for (int x : {3, w - 5})
        for (int dy = 0; dy < 2; ++dy) hline(bmp, x, 6 + dy, x + 1, lamp);
    // The sill across the whole front.
    for (int x = 0; x < w; ++x) {
        putpixel(bmp, x, sill, rgb(150, 154, 170));
        putpixel(bmp, x, sill + 1, shade(rgb(72, 74, 88), sideLight(x, 0, w - 1)));
        putpixel(bmp, x, sill + 2, rgb(48, 50, 60));
    }
    return bmp;
}
