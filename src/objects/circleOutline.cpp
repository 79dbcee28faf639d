// A circle's outline point by point, from Allegro's own circle walker.
#include "objects/circleOutline.h"

namespace {
// do_circle reports points through a plain callback, so they go to the list set here.
std::vector<point>* circleBuffer = nullptr;
}  // namespace

void addCirclePoint(BITMAP*, int px, int py, int) { circleBuffer->emplace_back(px, py); }

void circleOutline(double x, double y, double radius, std::vector<point>& out) {
    out.clear();
    circleBuffer = &out;
    do_circle(nullptr, static_cast<int>(x), static_cast<int>(y), static_cast<int>(radius), 0,
              addCirclePoint);
    circleBuffer = nullptr;
}
