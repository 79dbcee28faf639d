// Game time in clock seconds: the tick callback, countdowns and the minutes:seconds display.
#include "play/timer.h"

std::atomic<int> clockSeconds{0};

namespace {
// Allegro hardware-timer ticks per clock second (about 0.838 real seconds).
const long tickPeriod = 1000000;
}  // namespace

void clockTick() {
    clockSeconds.fetch_add(1, std::memory_order_relaxed);
}
END_OF_FUNCTION(clockTick)

timer::timer() {
    clockSeconds.store(0, std::memory_order_relaxed);
    LOCK_FUNCTION(clockTick);
    install_int_ex(clockTick, tickPeriod);
}

timer::timer(int seconds) {
    int now = clockSeconds.load(std::memory_order_relaxed);
    startTime = now;
    endTime = now + seconds;
}

int timer::elapsed() const {
    return clockSeconds.load(std::memory_order_relaxed) - startTime;
}

int timer::remaining() const {
    return endTime - clockSeconds.load(std::memory_order_relaxed);
}

bool timer::expired() const {
    return clockSeconds.load(std::memory_order_relaxed) >= endTime;
}

void timer::setStopped(bool stop) {
    // install_int_ex on a callback that is already registered only sets its period
    // again, so the counter never runs twice as fast.
    if (stop)
        remove_int(clockTick);
    else
        install_int_ex(clockTick, tickPeriod);
}

int timer::timeValue(int kind, int seconds) {
    switch (kind) {
        case 0: return seconds;
        case 1: return seconds % 60;
        case 2: return seconds / 60;
        default: return -1;
    }
}

void timer::drawTime(int seconds, int x, int y, int colour, BITMAP* target, std::string prefix) {
    int minutes = timeValue(2, seconds);
    int secs = timeValue(1, seconds);
    // The prefix is printed as text of its own: a per-cent sign in it must never reach
    // the format string.
    textprintf_ex(target, font, x, y, colour, -1, "%s%s%d:%s%d", prefix.c_str(),
                  minutes <= 9 ? "0" : "", minutes, secs <= 9 ? "0" : "", secs);
}

void timer::drawClock(int kind, int x, int y, int colour, BITMAP* target, std::string prefix) const {
    switch (kind) {
        case 3: drawTime(clockSeconds.load(std::memory_order_relaxed), x, y, colour, target, prefix); break;
        case 4: drawTime(elapsed(), x, y, colour, target, prefix); break;
        case 5: drawTime(remaining(), x, y, colour, target, prefix); break;
        default: break;
    }
}
