// The game's five sounds: clean starts and ends (no click when played), real content,
// and each one recognisably its own effect.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shippedDatafile.h"
#include "datafile/datafileIndex.h"

namespace {

const int launch = sound::launch, heavyExplosion = sound::heavyBlast, missileBurst = sound::missileBurst,
          bonusChime = sound::bonusMoney, buttonClick = sound::button;

// The sound as signed values from -1 to 1; Allegro keeps 16-bit data unsigned, centred on 0x8000.
std::vector<double> wave(const SAMPLE* s) {
    std::vector<double> out(s->len);
    const std::uint16_t* data = static_cast<const std::uint16_t*>(s->data);
    for (unsigned long i = 0; i < s->len; ++i) out[i] = (int(data[i]) - 0x8000) / 32768.0;
    return out;
}

double seconds(const SAMPLE* s) { return double(s->len) / s->freq; }

double peak(const std::vector<double>& w) {
    double p = 0.0;
    for (double v : w) p = std::max(p, std::abs(v));
    return p;
}

// Sign changes per second: low for a rumble, high for hiss and bright tones.
double crossingsPerSecond(const SAMPLE* s) {
    std::vector<double> w = wave(s);
    int crossings = 0;
    for (size_t i = 1; i < w.size(); ++i) crossings += (w[i - 1] < 0.0) != (w[i] < 0.0);
    return crossings / seconds(s);
}

}  // namespace

class soundEffect : public shippedDatafile, public ::testing::WithParamInterface<int> {};

TEST_P(soundEffect, isMonoSixteenBitAtOneRate) {
    const SAMPLE* s = sound(GetParam());
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 22050);
    EXPECT_GT(s->len, 0ul);
}

TEST_P(soundEffect, startsAndEndsInSilence) {
    std::vector<double> w = wave(sound(GetParam()));
    ASSERT_GT(w.size(), 40u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(std::abs(w[i]), 0.02) << "sample " << i;
        EXPECT_LT(std::abs(w[w.size() - 1 - i]), 0.02) << "sample " << w.size() - 1 - i << " from the end";
    }
}

TEST_P(soundEffect, isLoudEnoughToHear) { EXPECT_GT(peak(wave(sound(GetParam()))), 0.4); }

INSTANTIATE_TEST_SUITE_P(allSounds, soundEffect,
                         ::testing::Values(launch, heavyExplosion, missileBurst, bonusChime, buttonClick));

class soundRoles : public shippedDatafile {};

TEST_F(soundRoles, lengthsSuitTheirRoles) {
    EXPECT_GT(seconds(sound(heavyExplosion)), 0.8);
    EXPECT_LT(seconds(sound(heavyExplosion)), 2.0);
    EXPECT_LT(seconds(sound(buttonClick)), 0.1);
    EXPECT_LT(seconds(sound(missileBurst)), seconds(sound(heavyExplosion)));
    for (int i = launch; i <= buttonClick; ++i) {
        EXPECT_LT(seconds(sound(i)), 2.0) << "sound " << i << " is too long for an effect";
        if (i != heavyExplosion) {
            EXPECT_GT(seconds(sound(heavyExplosion)), seconds(sound(i))) << "sound " << i;
        }
        if (i != buttonClick) {
            EXPECT_LT(seconds(sound(buttonClick)), seconds(sound(i))) << "sound " << i;
        }
    }
}

TEST_F(soundRoles, explosionRumblesLowerThanTheOthers) {
    double rumble = crossingsPerSecond(sound(heavyExplosion));
    for (int i : {launch, missileBurst, bonusChime, buttonClick})
        EXPECT_LT(rumble * 2.0, crossingsPerSecond(sound(i))) << "sound " << i;
}

TEST_F(soundRoles, chimeIsATonePitchedHigh) {
    // The bell tones sit above 1 kHz: about two sign changes per period.
    double rate = crossingsPerSecond(sound(bonusChime));
    EXPECT_GT(rate, 2.0 * 1000.0);
    EXPECT_LT(rate, 2.0 * 2000.0);
}
