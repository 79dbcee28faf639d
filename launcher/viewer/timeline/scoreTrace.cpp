// The score along a recording, sampled once a second, known from its start onwards.
#include "scoreTrace.h"

#include <algorithm>
#include <cstddef>

void scoreTrace::reset(long long last) {
    samples.assign(static_cast<std::size_t>((last < 0 ? 0 : last) / updatesASample + 1), -1);
    top = 0;
    furthest = 0;
    scoreThere = 0;
    changes = 0;
}

void scoreTrace::note(long long update, int score) {
    if (update <= furthest) return;
    // The replay runs update after update from its start: each one noted extends what is
    // known. One noted out of turn says only its own sample.
    if (update == furthest + 1) {
        extend(update, score);
        return;
    }
    std::size_t i = static_cast<std::size_t>(update / updatesASample);
    if (i >= samples.size()) return;
    samples[i] = score;
    top = std::max(top, score);
}

void scoreTrace::extend(long long update, int score) {
    if (update <= furthest || samples.empty()) return;
    long long last = static_cast<long long>(samples.size()) * updatesASample - 1;
    if (update > last) return;
    // The score held from the furthest known update until this one: a sample's score is
    // that of the last update in its second that is known.
    std::size_t from = static_cast<std::size_t>((furthest + 1) / updatesASample);
    std::size_t to = static_cast<std::size_t>(update / updatesASample);
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.begin() + static_cast<std::ptrdiff_t>(to),
              scoreThere);
    samples[to] = score;
    if (score != scoreThere) ++changes;
    furthest = update;
    scoreThere = score;
    top = std::max(top, score);
}

int scoreTrace::at(long long update) const {
    if (update < 0) return -1;
    std::size_t i = static_cast<std::size_t>(update / updatesASample);
    return i < samples.size() ? samples[i] : -1;
}
