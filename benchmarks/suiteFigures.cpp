// What the frame suite's sources share: the thread's CPU clock and the figures by key.
#include "benchmarks/suiteFigures.h"

#include <ctime>

// The CPU time of this thread: the machine is shared and busy, and time spent waiting for
// a core is no part of a frame's cost.
double suiteFigures::nowUs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::map<std::string, double>& suiteFigures::results() {
    // Made on first use, so that no benchmark meets it before it exists.
    static std::map<std::string, double> figures;
    return figures;
}
