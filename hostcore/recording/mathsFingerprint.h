// What a game's replay depends on beyond its recording: the results of the C library's
// atan2 and sincos (the game aims and moves with them) and its rand sequence after srand. A
// recording replays exactly only where these agree to the last bit; another maths library
// differs in the last bits of many results, enough to send a long game elsewhere. The
// fingerprint is a hash of their results on a fixed set of inputs: the kind the game gives
// them, and the hard cases where libraries round differently. It does not cover how the game
// itself was compiled (that is the build's to keep: no contracted multiply-adds).
#ifndef GAMEHOST_MATHSFINGERPRINT_H
#define GAMEHOST_MATHSFINGERPRINT_H

#include <string>

class mathsFingerprint {
public:
    // This process's fingerprint: 16 lower-case hex digits. Worked out once; rand() goes on
    // afterwards exactly where it was.
    static const std::string& here();

    // Whether `text` has the form here() has.
    static bool wellFormed(const std::string& text);

    // The hash of the results of the given functions on the fixed inputs, for tests that
    // stand in another library's functions.
    using atan2Function = double (*)(double, double);
    using sincosFunction = void (*)(double, double*, double*);
    static std::string of(atan2Function atan2Of, sincosFunction sincosOf);
};

#endif
