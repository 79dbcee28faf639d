// One update's mouse as a recording keeps it and the hosted game is shown it: the words a
// recording's mouse lines are made of, apart from the Allegro driver that presents them.
#ifndef GAMEHOST_MOUSESTATE_H
#define GAMEHOST_MOUSESTATE_H

// Position in game pixels (640x480) and Allegro's button bits (1 left, 2 right, 4 middle).
struct mouseState {
    int x = 0;
    int y = 0;
    int buttons = 0;
    bool operator==(const mouseState& o) const { return x == o.x && y == o.y && buttons == o.buttons; }
    bool operator!=(const mouseState& o) const { return !(*this == o); }
};

#endif
