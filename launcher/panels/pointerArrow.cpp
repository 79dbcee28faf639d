// A white arrow outlined in black, readable over any picture.
#include "pointerArrow.h"

#include "uiStyle.h"

// Fills a seven-cornered arrow and then outlines it, with every corner an offset from the tip; a
// negative coordinate draws nothing.
void pointerArrow::draw(BITMAP* target, int x, int y) {
    if (x < 0 || y < 0) return;
    int white = uiStyle::white(target), black = uiStyle::black(target);
    const int arrow[][2] = {{0, 0}, {0, 12}, {3, 9}, {6, 14}, {8, 13}, {5, 8}, {9, 8}};
    int points[14];
    for (int i = 0; i < 7; ++i) {
        points[2 * i] = x + arrow[i][0];
        points[2 * i + 1] = y + arrow[i][1];
    }
    polygon(target, 7, points, white);
    for (int i = 0; i < 7; ++i) {
        // The remainder joins the last corner, 6, back to corner 0, closing the outline.
        int j = (i + 1) % 7;
        line(target, points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], black);
    }
}
