// Game time: a process-wide count of clock seconds advanced by an Allegro timer callback,
// and countdowns measured against it.
#ifndef KORVATH_TIMER_H
#define KORVATH_TIMER_H

#include <allegro.h>

#include <atomic>
#include <string>

// Clock seconds since the last reset. Written by the timer thread, read by the game
// thread: one atomic word, so every read sees a current value.
extern std::atomic<int> clockSeconds;

// The registered callback: one clock second per call.
void clockTick();

class timer {
public:
    // The game clock: resets the counter and starts the tick.
    timer();
    // A countdown of `seconds` clock seconds from now.
    explicit timer(int seconds);

    int elapsed() const;
    int remaining() const;
    bool expired() const;

    // Process-wide: true removes the tick (all game time freezes), false installs it again.
    void setStopped(bool stop);

    static int timeValue(int kind, int seconds);
    static void drawTime(int seconds, int x, int y, int colour, BITMAP* target, std::string prefix);
    void drawClock(int kind, int x, int y, int colour, BITMAP* target, std::string prefix) const;

    int startTime = 0;
    int endTime = 0;
};

#endif
