// Game time the host owns, counted in updates: an Allegro timer driver that runs the
// callbacks a game registers only when the host advances game time, one update (1/60 s) at
// a time. Below the game: the game's own clock, which counts clock seconds (src/play/timer),
// is one of the callbacks it runs, and knows nothing of it.
#ifndef GAMEHOST_UPDATECLOCK_H
#define GAMEHOST_UPDATECLOCK_H

#include <allegro.h>

#include <vector>

class updateClock {
public:
    // Allegro's hardware-timer ticks per second; periods are counted in these.
    static constexpr long ticksPerSecond = TIMERS_PER_SECOND;
    static constexpr int updatesPerSecond = 60;

    updateClock() = default;
    updateClock(const updateClock&) = delete;
    updateClock& operator=(const updateClock&) = delete;
    ~updateClock() { uninstall(); }

    // Becomes Allegro's timer driver: from now on install_int_ex / remove_int (and their
    // install_int / param variants) reach this clock. Call after install_timer, or under
    // SYSTEM_NONE with no timer installed at all. One clock at a time; false if another is in.
    bool install();
    // Gives the previous driver back (callbacks still registered here are dropped).
    void uninstall();

    // Game time moves on by exactly 1/60 s: every registered callback whose period has
    // elapsed runs (as often as it elapsed), in order of registration. Time is kept in
    // whole ticks times 60, so it never drifts.
    void advanceUpdate();

    long long updates() const { return elapsedUpdates; }
    // Callback calls run so far, all callbacks together. A game that keeps its clock with
    // one callback (Korvath counts a clock second a call) has shown this many since it was
    // made, less the count when it was made.
    long long callbacksRun() const { return calls; }
    // Callbacks registered right now (plain and param ones).
    int registered() const { return static_cast<int>(entries.size()); }
    // The period, in ticks, of `proc`; 0 if it is not registered.
    long periodOf(void (*proc)()) const;
    long periodOf(void (*proc)(void*), void* param) const;
    // Game time in Allegro ticks times 60 (one update is exactly TIMERS_PER_SECOND of these).
    long long nowUnits() const { return nowSixtieths; }

    // What Allegro's install_int_ex / remove_int (and param variants) reach through the
    // driver. A callback already registered keeps its next call and gets the new period.
    int add(void (*proc)(), void (*paramProc)(void*), void* param, long period);
    void drop(void (*proc)(), void (*paramProc)(void*), void* param);

private:
    struct entry {
        void (*proc)();
        void (*paramProc)(void*);
        void* param;
        long period;               // in ticks
        long long nextFireSixtieths;  // game time of the next call, in ticks * 60
        unsigned long long serial;    // registration order; survives changes to the list
    };
    int find(void (*proc)(), void (*paramProc)(void*), void* param) const;

    TIMER_DRIVER* previous = nullptr;
    unsigned long long serial = 0;
    std::vector<entry> entries;
    std::vector<unsigned long long> firing;  // advanceUpdate's working list
    long long elapsedUpdates = 0;
    long long calls = 0;
    long long nowSixtieths = 0;
    bool installed = false;
};

#endif
