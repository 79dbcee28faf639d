// The replay viewer's timeline bar: the recording, the score along it, where we are.
#include "timelineBar.h"

bool timelineBar::holds(int x, int y) const {
    return y >= top && y < top + height && x >= left() - margin && x <= right() + margin;
}

long long timelineBar::updateAt(int x, long long last) const {
    if (last <= 0 || x <= left()) return 0;
    if (x >= right()) return last;
    // The first update drawn in that column, so a click where the marker is drawn lands
    // on an update drawn there.
    long long span = right() - left();
    return ((x - left()) * last + span - 1) / span;
}

int timelineBar::columnOf(long long update, long long last) const {
    if (last <= 0) return left();
    if (update < 0) update = 0;
    if (update > last) update = last;
    return left() + static_cast<int>(update * (right() - left()) / last);
}

void timelineBar::draw(BITMAP* target, const shown& what, const scoreTrace& scores) const {
    int bottom = top + height - 1;
    rectfill(target, 0, top, width - 1, bottom, makecol(0, 0, 0));
    rect(target, left(), top + 1, right(), bottom, makecol(90, 90, 90));
    // The score, column by column, as high as the best score known: the steps are tallies.
    // Where the replay has not been yet the bar stays dark.
    int best = scores.highest();
    for (int x = left() + 1; x < right(); ++x) {
        int score = scores.at(updateAt(x, what.last));
        if (score < 0) continue;
        int rise = best > 0 ? static_cast<int>(static_cast<long long>(score) * (height - 4) / best) : 0;
        vline(target, x, bottom - 1 - rise, bottom - 1, makecol(40, 90, 160));
    }
    // A seek in progress: the way left to its goal in yellow (the game runs along it, from
    // the start for a seek back), the goal marked.
    if (what.seekTo >= 0) {
        int goal = columnOf(what.seekTo, what.last);
        int from = columnOf(what.reached, what.last);
        if (goal > from) rectfill(target, from, bottom - 3, goal, bottom - 1, makecol(255, 220, 0));
        vline(target, goal, top, bottom, makecol(255, 220, 0));
    }
    int here = columnOf(what.reached, what.last);
    rectfill(target, here - 1, top, here + 1, bottom, makecol(255, 80, 80));
}
