// An enemy missile's straight course, its distance over time, and what it will run into.
#include "enemyCourse.h"

#include <algorithm>
#include <cmath>

enemyCourse::enemyCourse(const gameView::flight& m) {
    x = m.at.x;
    y = m.at.y;
    width = m.at.width;
    height = m.at.height;
    double ex = m.targetX - x, ey = m.targetY - y;
    double length = std::sqrt(ex * ex + ey * ey);
    dx = length > 0 ? ex / length : 0.0;
    dy = length > 0 ? ey / length : 1.0;
    // The update steps with the current speed, then speeds up while below the top speed.
    double speed = m.speed, flown = 0.0;
    rampDistance.push_back(0.0);
    while (m.topSpeed > speed && rampDistance.size() < 200) {
        flown += speed;
        rampDistance.push_back(flown);
        speed += m.acceleration;
    }
    cruise = std::max(speed, 1e-6);
    // It bursts on the first update that leaves it below y 440 (still hitting what it touches then).
    groundUpdates = 0;
    if (dy <= 0.0) {
        groundUpdates = 1 << 20;
    } else {
        groundUpdates = updatesToFly((440.0 - y) / dy + 1e-9);
        while (yAfter(groundUpdates) <= 440.0) ++groundUpdates;
    }
}

double enemyCourse::distanceAfter(int updates) const {
    int ramp = static_cast<int>(rampDistance.size()) - 1;
    if (updates <= ramp) return rampDistance[updates];
    return rampDistance[ramp] + cruise * (updates - ramp);
}

int enemyCourse::updatesToFly(double distance) const {
    if (distance <= 0.0) return 0;
    int ramp = static_cast<int>(rampDistance.size()) - 1;
    if (distance <= rampDistance[ramp]) {
        auto at = std::lower_bound(rampDistance.begin(), rampDistance.end(), distance);
        return static_cast<int>(at - rampDistance.begin());
    }
    return ramp + static_cast<int>(std::ceil((distance - rampDistance[ramp]) / cruise));
}

int enemyCourse::updatesToTouch(const box& target) const {
    // The corner's path against the target grown by the missile's size (shared edges count).
    double lo = 0.0, hi = 1e9;
    const double minX = target.left - width, maxX = target.right;
    const double minY = target.top - height, maxY = target.bottom;
    auto slab = [&](double start, double dir, double low, double high) {
        if (std::fabs(dir) < 1e-12) return start >= low && start <= high;
        double a = (low - start) / dir, b = (high - start) / dir;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        return lo <= hi;
    };
    if (!slab(x, dx, minX, maxX) || !slab(y, dy, minY, maxY)) return -1;
    int k = updatesToFly(lo);
    // Whole steps may jump a thin overlap; the next step inside the stretch is the touch.
    if (distanceAfter(k) > hi) return -1;
    if (k > groundUpdates) return -1;
    return k;
}
