// Game time the host owns: an Allegro timer driver that runs the callbacks a game registers
// only when the host advances game time, one update (1/60 s) at a time.
#include "updateClock.h"

#include <time.h>

#include <algorithm>

namespace {

// Allegro's timer driver calls carry no context, so they reach the one clock installed.
updateClock* active = nullptr;

// One update in the clock's unit (ticks * 60): exactly TIMERS_PER_SECOND.
constexpr long long updateUnits = static_cast<long long>(updateClock::ticksPerSecond) * 60 / updateClock::updatesPerSecond;

int driverInit() { return 0; }
// Allegro's remove_timer calls this at shutdown if the clock is still in; the clock
// itself decides when it goes, so there is nothing to do here.
void driverExit() {}

int driverInstall(void (*proc)(), long speed) {
    return active ? active->add(proc, nullptr, nullptr, speed) : -1;
}
void driverRemove(void (*proc)()) {
    if (active) active->drop(proc, nullptr, nullptr);
}
int driverInstallParam(void (*proc)(void*), void* param, long speed) {
    return active ? active->add(nullptr, proc, param, speed) : -1;
}
void driverRemoveParam(void (*proc)(void*), void* param) {
    if (active) active->drop(nullptr, proc, param);
}
int driverCannotRetrace() { return 0; }
void driverNoRetrace(int) {}

// rest() goes through the driver; it sleeps in real time, game time is not involved.
void driverRest(unsigned int milliseconds, void (*callback)()) {
    if (!callback) {
        timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0) {
        }
        return;
    }
    // rest_callback: call it while waiting, a millisecond at a time.
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long passed = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (passed >= milliseconds) break;
        callback();
        timespec tick{0, 1000000L};
        nanosleep(&tick, nullptr);
    }
}

TIMER_DRIVER hostTimerDriver = {
    AL_ID('H', 'C', 'L', 'K'), "host clock", "game time driven by the host", "host clock",
    driverInit, driverExit, driverInstall, driverRemove, driverInstallParam, driverRemoveParam,
    driverCannotRetrace, driverNoRetrace, driverRest,
};

}  // namespace

bool updateClock::install() {
    if (installed) return true;
    if (active) return false;
    previous = timer_driver;
    timer_driver = &hostTimerDriver;
    active = this;
    installed = true;
    return true;
}

void updateClock::uninstall() {
    if (!installed) return;
    entries.clear();
    if (timer_driver == &hostTimerDriver) timer_driver = previous;
    previous = nullptr;
    active = nullptr;
    installed = false;
}

int updateClock::find(void (*proc)(), void (*paramProc)(void*), void* param) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        const entry& e = entries[i];
        if (e.proc == proc && e.paramProc == paramProc && e.param == param) return static_cast<int>(i);
    }
    return -1;
}

int updateClock::add(void (*proc)(), void (*paramProc)(void*), void* param, long period) {
    if ((!proc && !paramProc) || period <= 0) return -1;
    int at = find(proc, paramProc, param);
    if (at >= 0) {
        // Allegro changes only the period of a callback already there; its next call stays.
        entries[at].period = period;
        return 0;
    }
    entries.push_back({proc, paramProc, param, period, nowSixtieths + static_cast<long long>(period) * 60, ++serial});
    return 0;
}

void updateClock::drop(void (*proc)(), void (*paramProc)(void*), void* param) {
    int at = find(proc, paramProc, param);
    if (at >= 0) entries.erase(entries.begin() + at);
}

void updateClock::advanceUpdate() {
    nowSixtieths += updateUnits;
    ++elapsedUpdates;
    // A callback may add or remove callbacks (its own included), so each one is looked up
    // again by its registration number after every call instead of holding on to a position.
    // The list of numbers is kept from update to update, so an update allocates nothing.
    firing.clear();
    for (const entry& e : entries) firing.push_back(e.serial);
    for (unsigned long long id : firing) {
        for (;;) {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const entry& e) { return e.serial == id; });
            if (it == entries.end() || it->nextFireSixtieths > nowSixtieths) break;
            it->nextFireSixtieths += static_cast<long long>(it->period) * 60;
            ++calls;
            if (it->proc)
                it->proc();
            else
                it->paramProc(it->param);
        }
    }
}

long updateClock::periodOf(void (*proc)()) const {
    int at = find(proc, nullptr, nullptr);
    return at >= 0 ? entries[at].period : 0;
}

long updateClock::periodOf(void (*proc)(void*), void* param) const {
    int at = find(nullptr, proc, param);
    return at >= 0 ? entries[at].period : 0;
}
