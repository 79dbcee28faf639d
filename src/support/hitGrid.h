// A grid of square cells that sorts numbered points by the cell they fall in, so that a
// question about a small area looks at the few entries near it instead of all of them.
#ifndef KORVATH_HITGRID_H
#define KORVATH_HITGRID_H

#include <cstddef>
#include <vector>

class hitGrid {
public:
    // A point to sort, as a caller's position function returns it.
    struct spot {
        double x, y;
    };

    explicit hitGrid(double cellSide) : side(cellSide) {}

    // Lays the grid over the area from (left, top) to (right, bottom), both included,
    // with its first cell's corner at (left, top), and leaves it unfilled. An area with
    // right < left or bottom < top is no area (as after clear()).
    void cover(double left, double top, double right, double bottom);
    // No area at all: nothing is ever near, and the grid is unfilled.
    void clear();

    // True if the area from (left, top) to (right, bottom) meets a cell of the grid.
    bool reaches(double left, double top, double right, double bottom) const {
        int c0, r0, c1, r1;
        return cellsMeeting(left, top, right, bottom, c0, r0, c1, r1);
    }

    // Sorts entries 0 .. count-1 into the cells, entry i at positionOf(i) (a spot). A point
    // outside the covered area goes to the cell on the grid's edge nearest to it: it is
    // near only to the questions that reach that cell. A grid with no area keeps none.
    template <typename PositionOf>
    void fill(std::size_t count, PositionOf positionOf) {
        if (cols == 0) count = 0;
        startFill(count);
        for (std::size_t i = 0; i < count; ++i) {
            const spot s = positionOf(i);
            cellOfEntry[i] = cellAt(s.x, s.y);
        }
        finishFill();
    }
    bool filled() const { return isFilled; }

    // Calls visit(entry) for every entry of the cells that meet the area from (left, top) to
    // (right, bottom), row by row, each cell's entries in their order of entry; stops at and
    // returns true on the first visit that returns true. Those are all the entries whose
    // points lie in the area; others of the same cells come too. The grid must be filled.
    template <typename Visit>
    bool anyNear(double left, double top, double right, double bottom, Visit visit) const {
        int c0, r0, c1, r1;
        if (!cellsMeeting(left, top, right, bottom, c0, r0, c1, r1)) return false;
        for (int r = r0; r <= r1; ++r) {
            // A row's cells are one run of entries, so the cells c0 .. c1 of it are too.
            const int* start = &cellStart[static_cast<std::size_t>(r * cols)];
            for (int i = start[c0]; i < start[c1 + 1]; ++i)
                if (visit(entries[static_cast<std::size_t>(i)])) return true;
        }
        return false;
    }

    int columns() const { return cols; }
    int rows() const { return rowCount; }
    double cellSide() const { return side; }

private:
    void startFill(std::size_t count);
    void finishFill();
    // The cell of a point, numbered row by row; a point off the grid gets the nearest one.
    int cellAt(double px, double py) const {
        return clampedCell((px - originX) / side, cols) + cols * clampedCell((py - originY) / side, rowCount);
    }
    // Column (or row) `at` measured in cells, held to 0 .. count-1 (NaN to 0).
    static int clampedCell(double at, int count) {
        if (!(at >= 0.0)) return 0;
        if (at >= count) return count - 1;
        return static_cast<int>(at);
    }
    // The columns c0 .. c1 and rows r0 .. r1 of the cells that meet the area; false if none do.
    bool cellsMeeting(double left, double top, double right, double bottom, int& c0, int& r0, int& c1,
                      int& r1) const {
        const double x0 = left - originX, x1 = right - originX;
        const double y0 = top - originY, y1 = bottom - originY;
        // Written so that an area with a NaN side meets nothing.
        if (cols == 0 || !(x1 >= 0.0) || !(y1 >= 0.0) || !(x0 < cols * side) || !(y0 < rowCount * side)) return false;
        c0 = clampedCell(x0 / side, cols);
        r0 = clampedCell(y0 / side, rowCount);
        c1 = clampedCell(x1 / side, cols);
        r1 = clampedCell(y1 / side, rowCount);
        return true;
    }

    double side;
    double originX = 0.0, originY = 0.0;
    int cols = 0, rowCount = 0;
    bool isFilled = false;
    // The entries of cell c (numbered row by row) are entries[cellStart[c] .. cellStart[c + 1]).
    std::vector<int> cellStart;
    std::vector<int> cellFill;
    std::vector<int> cellOfEntry;
    std::vector<int> entries;
};

#endif
