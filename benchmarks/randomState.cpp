// Saving and restoring rand(): setstate() writes the position of the state it leaves into
// that state's first word and reads the position of the state it enters from its first
// word, so a copy taken right after a setstate() of the live buffer is complete.
#include "benchmarks/randomState.h"

#include <cstdlib>
#include <cstring>

randomState::randomState(unsigned seed) : own(seed, live, sizeof live) {}

randomState::snapshot randomState::save() {
    setstate(live);
    snapshot s;
    std::memcpy(s.bytes, live, sizeof live);
    return s;
}

void randomState::restore(const snapshot& s) {
    // Leave the live buffer (its position is written into it, then overwritten), refill it
    // from the copy and enter it again at the saved position.
    std::memcpy(scratch, s.bytes, sizeof scratch);
    setstate(scratch);
    std::memcpy(live, s.bytes, sizeof live);
    setstate(live);
}

long randomState::callsSince(const snapshot& earlier, long limit) {
    const snapshot now = save();
    restore(earlier);
    long calls = 0;
    for (;;) {
        setstate(live);
        if (std::memcmp(live, now.bytes, sizeof live) == 0) break;
        if (calls == limit) {
            calls = -1;
            break;
        }
        std::rand();
        ++calls;
    }
    restore(now);
    return calls;
}
