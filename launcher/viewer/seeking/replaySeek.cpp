// A seek through a replay in progress, run in slices between shown frames.
#include "replaySeek.h"

namespace {

// The clock is read once in this many updates: an update takes microseconds, a read of the
// clock about as long.
const int updatesBetweenLooks = 64;

long elapsedNanoseconds(const timespec& since) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000000000L + (now.tv_nsec - since.tv_nsec);
}

}  // namespace

void replaySeek::to(long long target, long long reached) {
    goal = target;
    from = target < reached ? 0 : reached;
    going = true;
}

double replaySeek::done(long long reached) const {
    if (!going || goal <= from) return 1.0;
    double part = static_cast<double>(reached - from) / static_cast<double>(goal - from);
    return part < 0 ? 0 : part > 1 ? 1 : part;
}

void replaySeek::sliceBegins() {
    clock_gettime(CLOCK_MONOTONIC, &began);
    sinceLook = 0;
}

bool replaySeek::sliceGoesOn(long long reached) {
    if (!going) return false;
    if (reached >= goal) {
        going = false;
        return false;
    }
    if (++sinceLook < updatesBetweenLooks) return true;
    sinceLook = 0;
    return elapsedNanoseconds(began) < sliceNanoseconds;
}
