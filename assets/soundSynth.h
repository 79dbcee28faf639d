// The game's five sound effects, synthesised from noise and tones: launch, heavy
// explosion, missile burst, bonus chime and button click.
#pragma once

#include <cstdint>
#include <vector>

class soundSynth {
public:
    static const int rate = 22050;  // samples per second of every effect

    // Each effect is mono 16-bit PCM that starts and ends in silence, so playing it never clicks.
    std::vector<std::int16_t> launch();
    std::vector<std::int16_t> heavyExplosion();
    std::vector<std::int16_t> missileBurst();
    std::vector<std::int16_t> bonusChime();
    std::vector<std::int16_t> buttonClick();

private:
    // Noise that is the same on every build.
    double noise();
    // Scales to the given peak, fades both ends to zero over the given times and converts.
    static std::vector<std::int16_t> finish(std::vector<double>& signal, double peak, double fadeIn, double fadeOut);

    std::uint32_t noiseState = 0x2545F491u;
};
