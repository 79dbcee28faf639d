// The pace of live play: 60 updates a second by the wall clock, with a bounded catch-up.
#include "updatePacer.h"

#include <time.h>

#include <cerrno>

namespace {

const long long nanosPerSecond = 1000000000LL;

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * nanosPerSecond + now.tv_nsec;
}

void sleepUntil(long long nanos) {
    timespec until{static_cast<time_t>(nanos / nanosPerSecond), static_cast<long>(nanos % nanosPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

updatePacer::updatePacer(int maxCatchUp) : start(monotonicNanos()), maxCatchUp(maxCatchUp) {}

int updatePacer::waitForUpdates() {
    for (;;) {
        long long target = (monotonicNanos() - start) * updatesPerSecond / nanosPerSecond;
        if (target > paced) {
            if (target - paced > maxCatchUp) paced = target - maxCatchUp;
            int due = static_cast<int>(target - paced);
            paced = target;
            return due;
        }
        sleepUntil(start + (paced + 1) * nanosPerSecond / updatesPerSecond);
    }
}

void updatePacer::skipToNow() {
    long long target = (monotonicNanos() - start) * updatesPerSecond / nanosPerSecond;
    if (target > paced) paced = target;
}
