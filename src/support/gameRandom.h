// The game's random numbers: the C library's rand(), value for value and call for call,
// without its lock.
//
// Every recorded game depends on the exact sequence of rand() values, so the game keeps
// drawing from the C library's own generator, in the state the host left it in (seeded
// with srand, or a state of the host's own set with setstate). A busy frame draws tens of
// thousands of numbers, though, and glibc's rand() takes a lock on every call. While a
// session is open the game steps the very same state array itself, in the same way the
// library does; closing the session hands the array back at the position reached, so a
// rand() after it returns exactly what it would have had the game called rand() all along.
#ifndef KORVATH_GAMERANDOM_H
#define KORVATH_GAMERANDOM_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class gameRandom {
public:
    // The next value of the C library's sequence: what std::rand() would return now.
    static int next() {
        if (!direct) return std::rand();
        // The additive feedback step of the library's generator: the front word takes the
        // rear one's value added, the result drops its lowest bit, and both move on, the
        // front leading the rear around the array.
        std::int32_t* f = front;
        std::int32_t* r = rear;
        const std::uint32_t value = static_cast<std::uint32_t>(*f) + static_cast<std::uint32_t>(*r);
        *f = static_cast<std::int32_t>(value);
        if (++f >= end) {
            f = begin;
            ++r;
        } else if (++r >= end) {
            r = begin;
        }
        front = f;
        rear = r;
        return static_cast<int>(value >> 1);
    }

    // Draws up to `count` numbers, as that many next() calls would, and stops right after the
    // first whose remainder by `modulus` is `wanted` (0 <= wanted < modulus): returns its
    // place among them (0 for the first drawn), or `count` when there was none and all `count`
    // were drawn. Rolls that mostly miss cost a few instructions each this way.
    template <int modulus>
    static std::size_t drawUntil(std::size_t count, int wanted) {
        if (!direct) {
            for (std::size_t i = 0; i < count; ++i)
                if (std::rand() % modulus == wanted) return i;
            return count;
        }
        std::int32_t* f = front;
        std::int32_t* r = rear;
        std::size_t drawn = 0, found = count;
        while (drawn < count) {
            // Until one of the two words reaches the end of the array both simply move on, as
            // next() moves them; there the one at the end goes back to the start.
            std::size_t run = count - drawn;
            const std::size_t frontLeft = static_cast<std::size_t>(end - f);
            const std::size_t rearLeft = static_cast<std::size_t>(end - r);
            if (frontLeft < run) run = frontLeft;
            if (rearLeft < run) run = rearLeft;
            for (std::size_t k = 0; k < run; ++k) {
                const std::uint32_t value = static_cast<std::uint32_t>(f[k]) + static_cast<std::uint32_t>(r[k]);
                f[k] = static_cast<std::int32_t>(value);
                // The remainder is `wanted` when the number plus (modulus - wanted) divides by
                // the modulus: a test the compiler makes with one multiplication.
                if (((value >> 1) + static_cast<std::uint32_t>(modulus - wanted)) % static_cast<std::uint32_t>(modulus) == 0) {
                    found = drawn + k;
                    run = k + 1;
                    break;
                }
            }
            f += run;
            r += run;
            drawn += run;
            if (f >= end)
                f = begin;
            else if (r >= end)
                r = begin;
            if (found < count) break;
        }
        front = f;
        rear = r;
        return found;
    }

    // Opened by every entry point of the game's update and drawing. Sessions nest: only the
    // outermost one takes the state over and hands it back. Nothing but next() may draw from
    // the C library while one is open (it would draw from a parked spare state instead).
    class session {
    public:
        session();
        ~session();
        session(const session&) = delete;
        session& operator=(const session&) = delete;
    };

    // False where this C library's generator could not be stepped here (another library, or
    // a state of the kind with no feedback array): next() then simply calls rand().
    static bool available();

private:
    static void open();
    static void close();

    static bool direct;  // a session holds the state
    static std::int32_t* front;
    static std::int32_t* rear;
    static std::int32_t* begin;
    static std::int32_t* end;
};

#endif
