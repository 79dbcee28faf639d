// The replay viewer's timeline: a bar across the screen under the viewer's line, the whole
// recording from its first update to its last, with the score along it, where the replay
// is, and where a seek in progress goes and how far it has run. Drawn on the screen only,
// in screen pixels, never into the game's frame. A click or a drag on it asks for a seek.
#ifndef GAMEHOST_TIMELINEBAR_H
#define GAMEHOST_TIMELINEBAR_H

#include <allegro.h>

#include "scoreTrace.h"

class timelineBar {
public:
    static constexpr int top = 22;     // under the viewer's two lines of text
    static constexpr int height = 16;
    static constexpr int margin = 6;   // left and right, as the text

    // What the bar shows.
    struct shown {
        long long reached = 0;       // the update the game is at
        long long last = 0;          // the recording's last
        long long seekTo = -1;       // a seek in progress goes there (-1: none)
    };

    // The bar on a screen `screenWidth` pixels wide.
    explicit timelineBar(int screenWidth = 640) : width(screenWidth) {}
    void resize(int screenWidth) { width = screenWidth; }

    // Whether screen pixel (x, y) is on the bar (its whole height, the ends included).
    bool holds(int x, int y) const;
    // The update under screen column `x` of a recording of `last` updates: 0 at the left
    // end, `last` at the right one, columns beyond the ends held to them.
    long long updateAt(int x, long long last) const;
    // The screen column of `update`.
    int columnOf(long long update, long long last) const;

    void draw(BITMAP* target, const shown& what, const scoreTrace& scores) const;

private:
    int left() const { return margin; }
    int right() const { return width - 1 - margin; }
    int width;
};

#endif
