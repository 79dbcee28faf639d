// A grid of square cells that sorts numbered points by cell: laying it out, and the
// counting sort that fills it.
#include "support/hitGrid.h"

void hitGrid::cover(double left, double top, double right, double bottom) {
    if (!(right >= left) || !(bottom >= top)) {
        clear();  // turned inside out (or NaN): no area
        return;
    }
    originX = left;
    originY = top;
    // Enough cells that a point on the right or bottom edge still falls in one.
    cols = static_cast<int>((right - left) / side) + 1;
    rowCount = static_cast<int>((bottom - top) / side) + 1;
    isFilled = false;
}

void hitGrid::clear() {
    cols = rowCount = 0;
    isFilled = false;
}

void hitGrid::startFill(std::size_t count) {
    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rowCount);
    cellStart.assign(cells + 1, 0);
    cellOfEntry.resize(count);
}

void hitGrid::finishFill() {
    // A counting sort: the entries of each cell counted, the counts summed into where each
    // cell's run starts, then every entry put at the next free place of its cell's run.
    const std::size_t count = cellOfEntry.size();
    const std::size_t cells = cellStart.size() - 1;
    for (std::size_t i = 0; i < count; ++i) ++cellStart[static_cast<std::size_t>(cellOfEntry[i]) + 1];
    for (std::size_t c = 1; c <= cells; ++c) cellStart[c] += cellStart[c - 1];
    cellFill.assign(cellStart.begin(), cellStart.end() - 1);
    entries.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        entries[static_cast<std::size_t>(cellFill[static_cast<std::size_t>(cellOfEntry[i])]++)] = static_cast<int>(i);
    isFilled = true;
}
