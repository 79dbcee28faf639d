// The fingerprint of the maths a replay depends on: FNV-1a over the bits of the results.
#include "mathsFingerprint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ownRandomState.h"

namespace {

const std::uint64_t fnvOffset = 0xcbf29ce484222325ULL, fnvPrime = 0x100000001b3ULL;

void mix(std::uint64_t& hash, std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (bits >> (8 * i)) & 0xff;
        hash *= fnvPrime;
    }
}

void mix(std::uint64_t& hash, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mix(hash, bits);
}

// Inputs of our own making (xorshift), the same everywhere: never rand(), which is measured.
struct inputs {
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // A double in [-range, range) with a fraction down to the last bits.
    double within(double range) { return (static_cast<double>(next() >> 11) / 9007199254740992.0 * 2 - 1) * range; }
};

void librarySincos(double angle, double* s, double* c) { sincos(angle, s, c); }
double libraryAtan2(double y, double x) { return std::atan2(y, x); }

}  // namespace

std::string mathsFingerprint::of(atan2Function atan2Of, sincosFunction sincosOf) {
    std::uint64_t hash = fnvOffset;
    inputs made;
    // Aiming: the distance between two points of the 640x480 scene, as the game gives it, on
    // a grid of whole pixels and at random fractions.
    for (int dy = -480; dy <= 480; dy += 37)
        for (int dx = -640; dx <= 640; dx += 41) mix(hash, atan2Of(dy, dx));
    // Straight along either axis, both ways.
    for (int d = -640; d <= 640; d += 40) {
        mix(hash, atan2Of(0.0, d));
        mix(hash, atan2Of(d, 0.0));
    }
    for (int i = 0; i < 4096; ++i) {
        double y = made.within(480), x = made.within(640);
        mix(hash, atan2Of(y, x));
    }
    // Where libraries disagree: signed zeros, the axes, tiny and huge ratios, subnormals.
    const double hard[][2] = {
        {0.0, 0.0},     {-0.0, 0.0},    {0.0, -0.0},      {-0.0, -0.0},    {1.0, 0.0},      {-1.0, -0.0},
        {0.0, -1.0},    {-0.0, -1.0},   {1e-320, -1.0},   {-1e-320, -1.0},
        {1e-310, 1.0},  {1.0, 1e-310},  {1e300, 1e-300},  {-1e-300, 1e300}, {1.0, 1.0},      {-1.0, -1.0},
        {3.0, -4.0},    {1.0, 3.0},     {0.5, -0.8660254037844386}, {1e-8, -1.0}, {-1e-8, -1.0}, {1.0, -1e-16},
    };
    for (const auto& pair : hard) mix(hash, atan2Of(pair[0], pair[1]));
    // Moving: angles the game turns by, and the ones whose reduction is hard.
    for (int degrees = -720; degrees <= 720; ++degrees) {
        double s = 0, c = 0;
        sincosOf(degrees * 3.14159265358979323846 / 180, &s, &c);
        mix(hash, s);
        mix(hash, c);
    }
    for (int i = 0; i < 4096; ++i) {
        double s = 0, c = 0;
        sincosOf(made.within(4 * 3.14159265358979323846), &s, &c);
        mix(hash, s);
        mix(hash, c);
    }
    const double angles[] = {0.0, -0.0, 1e-300, 3.141592653589793, 1.5707963267948966, 355.0, 1e6, 1e22, -1e22, 6.283185307179586};
    for (double angle : angles) {
        double s = 0, c = 0;
        sincosOf(angle, &s, &c);
        mix(hash, s);
        mix(hash, c);
    }
    // Chance: the sequence srand() starts, for a few seeds, on a state of our own so that
    // the game's sequence is not moved.
    const unsigned seeds[] = {0, 1, 42, 1797457747u, 4294967295u};
    for (unsigned seed : seeds) {
        char state[128];
        ownRandomState own(seed, state, sizeof state);
        for (int i = 0; i < 64; ++i) mix(hash, static_cast<std::uint64_t>(std::rand()));
    }
    mix(hash, static_cast<std::uint64_t>(RAND_MAX));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

const std::string& mathsFingerprint::here() {
    // Called through pointers the compiler cannot see through: a compiler folds atan2 and
    // sincos of known arguments with exact arithmetic of its own, which is not the library's.
    static atan2Function volatile atan2Here = libraryAtan2;
    static sincosFunction volatile sincosHere = librarySincos;
    static const std::string fingerprint = of(atan2Here, sincosHere);
    return fingerprint;
}

bool mathsFingerprint::wellFormed(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
