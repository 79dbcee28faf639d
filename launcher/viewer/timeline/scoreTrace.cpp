// The score along a recording, sampled once a second as the replay runs.
#include "scoreTrace.h"

#include <cstddef>

void scoreTrace::reset(long long last) {
    samples.assign(static_cast<std::size_t>((last < 0 ? 0 : last) / updatesASample + 1), -1);
    top = 0;
}

void scoreTrace::note(long long update, int score) {
    if (update < 0) return;
    std::size_t i = static_cast<std::size_t>(update / updatesASample);
    if (i >= samples.size()) return;
    samples[i] = score;
    if (score > top) top = score;
}

int scoreTrace::at(long long update) const {
    if (update < 0) return -1;
    std::size_t i = static_cast<std::size_t>(update / updatesASample);
    return i < samples.size() ? samples[i] : -1;
}
