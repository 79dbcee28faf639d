// Player missile flight: distance over updates, and where and when a shot bursts.
#include "shotTable.h"

#include <algorithm>
#include <cmath>

namespace {

// The burst test of the missile's step: more than 5 pixels away on neither axis.
bool arrived(double remaining, double ux, double uy) {
    return std::fabs(remaining * ux) <= 5.0 && std::fabs(remaining * uy) <= 5.0;
}

}  // namespace

void shotTable::prepare(double acceleration, double topSpeed) {
    if (acceleration == accel && topSpeed == top) return;
    accel = acceleration;
    top = topSpeed;
    flown.assign(1, 0.0);
    double speed = 0.0, distance = 0.0;
    // 900 pixels is further than any shot on a 640x480 screen.
    while (distance < 900.0 && flown.size() < 5000) {
        distance += speed;
        flown.push_back(distance);
        if (top > speed) speed += accel;
    }
}

int shotTable::burst(double fromX, double fromY, double toX, double toY, double& atX, double& atY) const {
    double ex = toX - fromX, ey = toY - fromY;
    double length = std::sqrt(ex * ex + ey * ey);
    if (length < 1e-9) {
        atX = fromX;
        atY = fromY;
        return 1;
    }
    double ux = ex / length, uy = ey / length;
    // First n with the remaining distance inside the 5-pixel box; flown[] grows, so the
    // first n past (length - 5 / max(|ux|, |uy|)) is the candidate.
    double reach = length - 5.0 / std::max(std::fabs(ux), std::fabs(uy));
    auto at = std::lower_bound(flown.begin() + 1, flown.end(), reach - 1e-9);
    int n = static_cast<int>(at - flown.begin());
    if (n >= static_cast<int>(flown.size())) n = static_cast<int>(flown.size()) - 1;
    // Past the box in one step (only near top speed): it turns back, one more update.
    if (!arrived(length - flown[n], ux, uy)) ++n;
    double d = flown[std::min(n, static_cast<int>(flown.size()) - 1)];
    atX = fromX + ux * d;
    atY = fromY + uy * d;
    return n;
}

int shotTable::burstInFlight(double x, double y, double speed, double acceleration, double topSpeed, double toX,
                             double toY, double& atX, double& atY) {
    double ex = toX - x, ey = toY - y;
    double length = std::sqrt(ex * ex + ey * ey);
    double ux = length > 0 ? ex / length : 0.0, uy = length > 0 ? ey / length : 0.0;
    double flownSoFar = 0.0;
    for (int n = 1; n < 400; ++n) {
        flownSoFar += speed;
        if (topSpeed > speed) speed += acceleration;
        if (arrived(length - flownSoFar, ux, uy) || flownSoFar >= length + 5.0) {
            atX = x + ux * flownSoFar;
            atY = y + uy * flownSoFar;
            return n;
        }
    }
    atX = toX;
    atY = toY;
    return 400;
}
