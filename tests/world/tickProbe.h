// Looks into Allegro's table of timer callbacks, so a test can tell whether the game-time
// tick is registered (and how often) without waiting for it to fire.
#ifndef KORVATH_TEST_TICKPROBE_H
#define KORVATH_TEST_TICKPROBE_H

#include <allegro.h>
#include <allegro/internal/aintern.h>

// How many entries of Allegro's timer table run `proc`.
inline int tickRegistrations(void (*proc)()) {
    int n = 0;
    for (int i = 0; i < MAX_TIMERS; ++i)
        if (_timer_queue[i].proc == proc) ++n;
    return n;
}

// The period, in hardware-timer ticks, of the first entry that runs `proc`; 0 if none does.
inline long tickPeriod(void (*proc)()) {
    for (int i = 0; i < MAX_TIMERS; ++i)
        if (_timer_queue[i].proc == proc) return _timer_queue[i].speed;
    return 0;
}

// How many timer callbacks of any kind are registered (a plug-in's tick is hidden inside
// the library, so it can only be counted).
inline int registeredTimers() {
    int n = 0;
    for (int i = 0; i < MAX_TIMERS; ++i)
        if (_timer_queue[i].proc || _timer_queue[i].param_proc) ++n;
    return n;
}

#endif
