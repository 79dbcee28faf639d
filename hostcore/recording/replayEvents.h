// A recording's events kept as a compact byte stream, in file order, and handed out again in
// update order: a long game's events take no more memory than the lines they came from.
#ifndef GAMEHOST_REPLAYEVENTS_H
#define GAMEHOST_REPLAYEVENTS_H

#include <cstddef>
#include <vector>

#include "mouseState.h"

class replayEvents {
public:
    struct event {
        long long update;  // the event applies before this update runs
        char kind;         // 'm' the mouse from here on, 'p' Pause, 'r' Resume
        mouseState mouse;
    };

    // Empties the stream and gives its memory back.
    void clear();
    void reserve(std::size_t bytes) { packed.reserve(bytes); }

    // An event `step` updates after the one before; `mouse` counts only for 'm'.
    void add(char kind, unsigned long long step, const mouseState& mouse);
    // A run of `motions` mouse motions follows, one an update after the last mouse event,
    // each added with addMotion as its two bytes of the recording's line.
    void startRun(unsigned long long motions);
    void addMotion(unsigned char dx, unsigned char dy);

    // The next event due before update `update` runs, in file order; false once there is none.
    bool next(long long update, event& out);
    // The update the next event is due at; -1 once every event has been handed out.
    long long nextUpdate() const { return haveAhead ? ahead.update : -1; }
    // Starts handing out events from the first again.
    void rewind();

    std::size_t bytes() const { return packed.size(); }

private:
    void pack(unsigned long long value);
    unsigned long long unpack();
    void advance();

    // A kind byte, then the update as a step from the event before and the mouse as
    // variable-length numbers; a run of motions keeps its two bytes an update.
    std::vector<unsigned char> packed;

    // Handing the events out: where in `packed`, the mouse and update so far, and the event
    // due next.
    std::size_t at = 0;
    long long lastUpdate = 0;
    long long mouseUpdate = 0;
    mouseState mouse;
    unsigned long long runLeft = 0;
    bool haveAhead = false;
    event ahead{0, 0, mouseState()};
};

#endif
