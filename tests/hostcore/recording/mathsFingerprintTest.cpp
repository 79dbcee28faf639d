// The fingerprint of the maths a replay depends on: the same every time here, another when
// atan2 or sincos round one result otherwise, and never a step of the game's rand sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "mathsFingerprint.h"

namespace {

// Checks that the fingerprint depends on nothing but the results of the atan2 and sincos it is
// handed. The plain wrappers pass the library's results through; the others shift one result by a
// single representable step, for a narrow set of inputs. Each shifted function is paired with a
// plain partner, so a changed fingerprint can only come from that shift.
double plainAtan2(double y, double x) { return std::atan2(y, x); }
void plainSincos(double angle, double* s, double* c) { sincos(angle, s, c); }

// Libraries that round one kind of input otherwise, one bit off.
double atan2OffOnTheAxis(double y, double x) {
    double angle = std::atan2(y, x);
    // With x below zero, a y of +0.0 gives pi, moved one step towards zero; -0.0 also equals 0 but
    // gives -pi, so signbit leaves it alone.
    return y == 0 && x < 0 && !std::signbit(y) ? std::nextafter(angle, 0.0) : angle;
}
double atan2OffInOneQuarter(double y, double x) {
    double angle = std::atan2(y, x);
    return y > 0 && x > 0 && y > 100 ? std::nextafter(angle, 10.0) : angle;
}
void sincosOffForHugeAngles(double angle, double* s, double* c) {
    sincos(angle, s, c);
    // 2.0 lies above any cosine, so the step goes up even from 1.0; the sine is untouched.
    if (std::fabs(angle) > 1e20) *c = std::nextafter(*c, 2.0);
}
void sincosOffAtOneDegree(double angle, double* s, double* c) {
    sincos(angle, s, c);
    // An exact comparison: only the double that pi / 180 rounds to is altered, not its neighbours.
    if (angle == 3.14159265358979323846 / 180) *s = std::nextafter(*s, 2.0);
}

TEST(mathsFingerprint, isTheSameEveryTimeAndWellFormed) {
    const std::string here = mathsFingerprint::here();
    EXPECT_TRUE(mathsFingerprint::wellFormed(here)) << here;
    EXPECT_EQ(mathsFingerprint::here(), here);
    EXPECT_EQ(mathsFingerprint::of(plainAtan2, plainSincos), here)
        << "worked out through the library, not folded by the compiler";
}

TEST(mathsFingerprint, tellsAOneBitDifferenceInAnyOfItsFunctions) {
    struct stand {
        const char* what;
        mathsFingerprint::atan2Function atan2Of;
        mathsFingerprint::sincosFunction sincosOf;
    };
    const stand others[] = {
        {"atan2 of the negative axis", atan2OffOnTheAxis, plainSincos},
        {"atan2 in a quarter of the scene", atan2OffInOneQuarter, plainSincos},
        {"sincos of huge angles", plainAtan2, sincosOffForHugeAngles},
        {"sincos of one degree", plainAtan2, sincosOffAtOneDegree},
    };
    const std::string here = mathsFingerprint::of(plainAtan2, plainSincos);
    for (const stand& other : others) {
        std::string theirs = mathsFingerprint::of(other.atan2Of, other.sincosOf);
        EXPECT_TRUE(mathsFingerprint::wellFormed(theirs));
        EXPECT_NE(theirs, here) << other.what;
    }
}

TEST(mathsFingerprint, neverMovesTheGamesRandSequence) {
    std::srand(77);
    int first = std::rand();
    int second = std::rand();
    std::srand(77);
    // Reseeding must first repeat the sequence, or the check after the fingerprint would prove
    // nothing; a number drawn in between would make the next rand() skip `second`.
    EXPECT_EQ(std::rand(), first);
    mathsFingerprint::of(plainAtan2, plainSincos);
    EXPECT_EQ(std::rand(), second);
}

TEST(mathsFingerprint, acceptsOnlyItsOwnForm) {
    const struct {
        const char* text;
        bool good;
    } cases[] = {{"0123456789abcdef", true}, {"0123456789ABCDEF", false}, {"0123456789abcde", false},
                 {"0123456789abcdef0", false}, {"0123456789abcdeg", false}, {"", false}, {"01234567 9abcdef", false}};
    for (const auto& c : cases) EXPECT_EQ(mathsFingerprint::wellFormed(c.text), c.good) << c.text;
}

}  // namespace
