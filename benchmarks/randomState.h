// The C library's rand() run on a state buffer of our own, so that a benchmark can save the
// sequence before drawing a frame and put it back to draw the very same frame again, and
// count how many calls a frame made.
#ifndef KORVATH_BENCH_RANDOMSTATE_H
#define KORVATH_BENCH_RANDOMSTATE_H

#include "ownRandomState.h"

class randomState {
public:
    // A saved point of the sequence.
    struct snapshot {
        alignas(8) char bytes[128];
    };

    // From here on rand() gives what it gives after srand(seed); when this goes, rand()
    // goes back to the C library's own state.
    explicit randomState(unsigned seed);
    randomState(const randomState&) = delete;
    randomState& operator=(const randomState&) = delete;

    snapshot save();
    void restore(const snapshot& s);
    // How many rand() calls lead from `earlier` to where the sequence is now (at most
    // `limit`, -1 beyond); the sequence is left where it is.
    long callsSince(const snapshot& earlier, long limit);

private:
    // 128 bytes is the size of glibc's default state: the same generator as srand's.
    alignas(8) char live[128];
    alignas(8) char scratch[128];
    ownRandomState own;  // after `live`, which it draws from
};

#endif
