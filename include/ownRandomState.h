// rand() drawing from a state buffer of the caller's own while one of these lives; the C
// library's state it was on before comes back, at the position it had, when it goes. A host
// draws a frame this way so that the picture never shifts the game's sequence; tests and
// benchmarks set up the states they compare. Header-only, so that a game and its host,
// which share no library, can both use it.
#ifndef KORVATH_OWNRANDOMSTATE_H
#define KORVATH_OWNRANDOMSTATE_H

#include <cstddef>
#include <cstdlib>

class ownRandomState {
public:
    // `bytes` of `buffer` (8 to 256; 128 is the kind srand() seeds) become the library's
    // state, seeded with `seed`: rand() then gives what it gives after srand(seed) on a state
    // of that kind. The buffer must outlive this.
    ownRandomState(unsigned seed, char* buffer, std::size_t bytes) : previous(initstate(seed, buffer, bytes)) {}
    ~ownRandomState() {
        if (previous) setstate(previous);
    }
    ownRandomState(const ownRandomState&) = delete;
    ownRandomState& operator=(const ownRandomState&) = delete;

    // False when the library refused the buffer (too small): rand() then goes on as before.
    bool entered() const { return previous != nullptr; }

private:
    char* previous;
};

#endif
