// A step takes its angle from the function under glibc's atan2 wrapper, or straight up and
// down from the two answers atan2 gives there: every position it gives must be the one
// atan2 itself gives, bit for bit, over ordinary and extreme ways.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "objects/object.h"

namespace {

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(stepTowardMaths, givesTheStepsOfTheLibrarysAtan2) {
    const double inf = std::numeric_limits<double>::infinity();
    const double ways[][4] = {
        {0, 0, 0, 0},       {320, 200, 402.5, 151.25}, {1, 1, 1 + 1e-310, 1e300},  {5, 5, 5 + 1e-300, 5e-320},
        {0, 0, 1e308, 1e-308}, {-0.0, 0, 0, -0.0},     {3, 4, -inf, 2},            {3, 4, 3, inf},
        {7, 7, 7 - 1e-200, 7}, {1e-320, 0, 0, 1e-320}, {100, 100, 100.0000001, 99.9999999},
        // Straight down and up, whose angle is known without atan2 (x equal, or both zeros).
        {300, 200, 300, 240}, {300, 200, 300, 200 + 1e-13}, {0.25, 5, 0.25, 4.5}, {-0.0, 0, 0, 1e-320},
        {0, 0, -0.0, -1e300}, {8, 3, 8, inf}, {8, 3, 8, -inf}, {-2.5, 1e308, -2.5, -1e308}};
    unsigned seed = 7;
    for (int i = 0; i < 2000 + static_cast<int>(sizeof ways / sizeof ways[0]); ++i) {
        double x, y, tx, ty;
        if (i < static_cast<int>(sizeof ways / sizeof ways[0])) {
            x = ways[i][0], y = ways[i][1], tx = ways[i][2], ty = ways[i][3];
        } else {
            seed = seed * 1103515245u + 12345u;
            x = (seed >> 8) % 64000 / 100.0;
            seed = seed * 1103515245u + 12345u;
            y = (seed >> 8) % 48000 / 100.0;
            seed = seed * 1103515245u + 12345u;
            tx = x + static_cast<double>(static_cast<int>(seed >> 8) % 2001 - 1000) * std::ldexp(1.0, -(i % 60));
            ty = y + 0.5 - (i % 3);
        }
        for (double step : {0.0, 1.0, 7.25, 30.0}) {
            double gx = x, gy = y;
            const bool far = stepToward(gx, gy, tx, ty, step);
            const double a = std::atan2(ty - y, tx - x);
            double s, c;
            sincos(a, &s, &c);
            const double ex = x + c * step, ey = y + s * step;
            ASSERT_EQ(bits(gx), bits(ex)) << i << " step " << step;
            ASSERT_EQ(bits(gy), bits(ey)) << i << " step " << step;
            EXPECT_EQ(far, ex > tx + 5 || tx > ex + 5 || ey > ty + 5 || ty > ey + 5);
        }
    }
}

}  // namespace
