// The points of a circle's outline, as Allegro's circle walker visits them: where a blast's
// ring particles fly to.
#ifndef KORVATH_CIRCLEOUTLINE_H
#define KORVATH_CIRCLEOUTLINE_H

#include <allegro.h>

#include <vector>

// A whole-pixel point of a circle outline.
struct point {
    point(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};

// Replaces `out` with the points Allegro's do_circle walks for this circle, in its order.
void circleOutline(double x, double y, double radius, std::vector<point>& out);
// The do_circle callback: appends (px, py) to the shared outline buffer.
void addCirclePoint(BITMAP* bmp, int px, int py, int d);

#endif
