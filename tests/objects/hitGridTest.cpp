// The hit grid on its own: which entries a question about an area gets, at the grid's edges,
// on cell boundaries, off the grid, with no entries and with many in one cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "support/hitGrid.h"

namespace {

using spot = hitGrid::spot;

// A grid of 10-pixel cells over the given points' area, filled with them.
struct filledGrid {
    explicit filledGrid(std::vector<spot> at, double side = 10.0) : points(std::move(at)), grid(side) {
        double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (const spot& p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        grid.cover(x0, y0, x1, y1);
        fill();
    }
    void fill() {
        grid.fill(points.size(), [this](std::size_t i) { return points[i]; });
    }
    // Every entry the grid hands out for the area, sorted.
    std::vector<int> near(double left, double top, double right, double bottom) const {
        std::vector<int> seen;
        grid.anyNear(left, top, right, bottom, [&seen](int i) {
            seen.push_back(i);
            return false;
        });
        std::sort(seen.begin(), seen.end());
        return seen;
    }
    bool handsOut(int entry, double left, double top, double right, double bottom) const {
        const std::vector<int> seen = near(left, top, right, bottom);
        return std::find(seen.begin(), seen.end(), entry) != seen.end();
    }
    std::vector<spot> points;
    hitGrid grid;
};

TEST(HitGrid, laysOutEnoughCellsForPointsOnTheFarEdges) {
    struct layout {
        double left, top, right, bottom;
        int columns, rows;
    };
    const layout layouts[] = {
        {0, 0, 0, 0, 1, 1},        // one point: one cell
        {0, 0, 9.5, 0, 1, 1},      // inside the first cell
        {0, 0, 10, 0, 2, 1},       // on the far side of the first cell: a second one
        {-5, 3, 34.9, 33, 4, 4},   // 39.9 wide, exactly 30 high
        {100, 200, 100, 260, 1, 7},
    };
    for (const layout& l : layouts) {
        hitGrid g(10.0);
        g.cover(l.left, l.top, l.right, l.bottom);
        EXPECT_EQ(g.columns(), l.columns) << l.left << ".." << l.right;
        EXPECT_EQ(g.rows(), l.rows) << l.top << ".." << l.bottom;
    }
}

TEST(HitGrid, everyPointInAnAreaIsHandedOutWhereverTheAreaLies) {
    // Points on cell corners, edges and the grid's own border, and some in between.
    std::srand(17);
    std::vector<spot> points = {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {59, 41}, {60, 40}, {30, 20}, {29.999, 20}};
    for (int i = 0; i < 60; ++i) points.push_back({std::rand() % 6001 / 100.0, std::rand() % 4001 / 100.0});
    filledGrid f(points);
    ASSERT_EQ(f.grid.columns(), 7);
    ASSERT_EQ(f.grid.rows(), 5);
    // Areas of every size, some reaching past the grid's sides, some a single line or point.
    int checked = 0;
    for (double left = -15; left <= 65; left += 5)
        for (double top = -15; top <= 45; top += 5)
            for (double w : {0.0, 0.5, 10.0, 27.0, 100.0})
                for (double h : {0.0, 10.0, 33.0}) {
                    const std::vector<int> seen = f.near(left, top, left + w, top + h);
                    for (std::size_t i = 0; i < points.size(); ++i) {
                        const spot& p = points[i];
                        if (p.x < left || p.x > left + w || p.y < top || p.y > top + h) continue;
                        ++checked;
                        ASSERT_TRUE(std::binary_search(seen.begin(), seen.end(), static_cast<int>(i)))
                            << "(" << p.x << ", " << p.y << ") in " << left << ", " << top << " + " << w << " x " << h;
                    }
                    // Never an entry twice, never one that was not put in.
                    ASSERT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
                    if (!seen.empty()) {
                        ASSERT_LT(seen.back(), static_cast<int>(points.size()));
                    }
                }
    EXPECT_GT(checked, 5000);
}

TEST(HitGrid, handsOutOnlyTheCellsTheAreaMeets) {
    // One point in each corner cell of a 3 x 3 grid and one in the middle.
    filledGrid f({{0, 0}, {25, 0}, {0, 25}, {25, 25}, {15, 15}});
    struct question {
        double left, top, right, bottom;
        std::vector<int> entries;
    };
    const question questions[] = {
        {1, 1, 2, 2, {0}},              // inside the first cell
        {9.99, 9.99, 9.99, 9.99, {0}},  // the first cell's far corner, just short of it
        {10, 10, 10, 10, {4}},          // exactly on the corner: the middle cell's
        {19, 1, 21, 2, {1}},            // straddling the line between two cells
        {-100, -100, 100, 100, {0, 1, 2, 3, 4}},
        {12, 0, 18, 30, {4}},           // the middle column only
        {0, 20, 30, 20, {2, 3}},        // a line along the bottom row's top edge
    };
    for (const question& q : questions)
        EXPECT_EQ(f.near(q.left, q.top, q.right, q.bottom), q.entries)
            << q.left << ", " << q.top << " .. " << q.right << ", " << q.bottom;
}

TEST(HitGrid, anAreaOffTheGridOrWithoutSizeGetsNothing) {
    filledGrid f({{0, 0}, {25, 0}, {0, 25}, {25, 25}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    struct question {
        double left, top, right, bottom;
    };
    const question questions[] = {
        {-5, -5, -0.001, 30},  // left of the grid
        {30, 0, 40, 30},       // right of its last cell (which ends at 30)
        {0, -20, 30, -1},      // above
        {0, 30, 30, 50},       // below
        {nan, 0, 30, 30},      {0, 0, nan, 30}, {0, nan, 30, 30}, {0, 0, 30, nan},
        {huge, 0, huge, 30},   {-huge, 0, -huge / 2, 30},
    };
    for (const question& q : questions) {
        EXPECT_FALSE(f.grid.reaches(q.left, q.top, q.right, q.bottom)) << q.left << ", " << q.top;
        EXPECT_TRUE(f.near(q.left, q.top, q.right, q.bottom).empty()) << q.left << ", " << q.top;
    }
    // The same border from inside: the last cell still answers, an area of all space too.
    EXPECT_EQ(f.near(29.9, 29.9, 40, 40), (std::vector<int>{3}));
    EXPECT_EQ(f.near(-huge, -huge, huge, huge), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(f.grid.reaches(-0.001, -5, 0, 0));
}

TEST(HitGrid, aPointOffTheGridGoesToTheNearestEdgeCell) {
    hitGrid g(10.0);
    g.cover(0, 0, 29, 29);
    const std::vector<spot> points = {{-50, 15}, {15, 400}, {1e300, -1e300},
                                      {std::numeric_limits<double>::quiet_NaN(), 5}};
    g.fill(points.size(), [&points](std::size_t i) { return points[i]; });
    auto near = [&g](double left, double top, double right, double bottom) {
        std::vector<int> seen;
        g.anyNear(left, top, right, bottom, [&seen](int i) {
            seen.push_back(i);
            return false;
        });
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    EXPECT_EQ(near(0, 10, 5, 19), (std::vector<int>{0}));   // left edge, middle row
    EXPECT_EQ(near(10, 25, 19, 29), (std::vector<int>{1}));  // bottom edge, middle column
    EXPECT_EQ(near(25, 0, 29, 5), (std::vector<int>{2}));    // top right corner
    EXPECT_EQ(near(0, 0, 5, 5), (std::vector<int>{3}));      // a NaN goes to the first cell
    EXPECT_TRUE(near(12, 12, 18, 18).empty());
}

TEST(HitGrid, manyEntriesInOneCellKeepTheirOrderAndAnAnswerStopsTheWalk) {
    std::vector<spot> points(500, spot{3, 3});
    points.push_back({50, 50});  // a second cell far away
    filledGrid f(points);
    std::vector<int> order;
    f.grid.anyNear(0, 0, 9, 9, [&order](int i) {
        order.push_back(i);
        return false;
    });
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    // The first visit that answers true ends the walk and is the grid's answer.
    int visits = 0;
    EXPECT_TRUE(f.grid.anyNear(0, 0, 60, 60, [&visits](int i) {
        ++visits;
        return i == 250;
    }));
    EXPECT_EQ(visits, 251);
    EXPECT_FALSE(f.grid.anyNear(0, 0, 60, 60, [](int) { return false; }));
    EXPECT_TRUE(f.handsOut(500, 45, 45, 55, 55));
    EXPECT_FALSE(f.handsOut(500, 0, 0, 9, 9));
}

TEST(HitGrid, anEmptyGridHandsOutNothing) {
    hitGrid never(10.0);  // never laid out
    EXPECT_FALSE(never.reaches(-1e9, -1e9, 1e9, 1e9));
    never.fill(3, [](std::size_t) { return spot{0, 0}; });
    EXPECT_FALSE(never.anyNear(-1e9, -1e9, 1e9, 1e9, [](int) { return true; }));

    hitGrid none(10.0);  // laid out, filled with no entries
    none.cover(0, 0, 50, 50);
    none.fill(0, [](std::size_t) { return spot{0, 0}; });
    EXPECT_TRUE(none.filled());
    EXPECT_TRUE(none.reaches(0, 0, 50, 50));
    EXPECT_FALSE(none.anyNear(0, 0, 50, 50, [](int) { return true; }));

    hitGrid inverted(10.0);  // an area turned inside out has no cells
    inverted.cover(50, 0, 0, 50);
    EXPECT_EQ(inverted.columns(), 0);
    inverted.fill(2, [](std::size_t) { return spot{10, 10}; });
    EXPECT_FALSE(inverted.anyNear(-1e9, -1e9, 1e9, 1e9, [](int) { return true; }));
}

TEST(HitGrid, layingItOutAgainEmptiesItAndARefillFollowsMovedPoints) {
    filledGrid f({{0, 0}, {40, 40}});
    EXPECT_TRUE(f.grid.filled());
    EXPECT_TRUE(f.handsOut(1, 35, 35, 45, 45));
    f.points[1] = {5, 5};
    f.grid.cover(0, 0, 40, 40);
    EXPECT_FALSE(f.grid.filled());
    f.fill();
    EXPECT_FALSE(f.handsOut(1, 35, 35, 45, 45));
    EXPECT_TRUE(f.handsOut(1, 4, 4, 6, 6));
    f.grid.clear();
    EXPECT_FALSE(f.grid.filled());
    EXPECT_FALSE(f.grid.reaches(0, 0, 40, 40));
}

}  // namespace
