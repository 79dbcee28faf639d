// The game's five sound effects, synthesised from noise and tones.
#include "soundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

const double pi = 3.14159265358979323846;

int samplesFor(double seconds) { return static_cast<int>(seconds * soundSynth::rate); }

// A two-pole state-variable filter; band-pass and low-pass outputs with a movable cutoff.
class stateVariableFilter {
public:
    void step(double in, double cutoff, double damping) {
        double f = 2.0 * std::sin(pi * std::min(cutoff, soundSynth::rate / 6.0) / soundSynth::rate);
        low += f * band;
        double high = in - low - damping * band;
        band += f * high;
    }
    double low = 0.0;
    double band = 0.0;
};

// A decaying sine whose pitch glides from `from` to `to` Hz; phase kept continuous.
class glide {
public:
    double next(double t, double from, double to, double time) {
        double f = to + (from - to) * std::exp(-t / time);
        phase += 2.0 * pi * f / soundSynth::rate;
        return std::sin(phase);
    }

private:
    double phase = 0.0;
};

}  // namespace

double soundSynth::noise() {
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return (noiseState & 0xFFFF) / 32767.5 - 1.0;
}

std::vector<std::int16_t> soundSynth::finish(std::vector<double>& signal, double peak, double fadeIn, double fadeOut) {
    double loudest = 0.0;
    for (double v : signal) loudest = std::max(loudest, std::abs(v));
    double gain = loudest > 0.0 ? peak / loudest : 0.0;
    int n = static_cast<int>(signal.size());
    int in = std::max(1, samplesFor(fadeIn)), out = std::max(1, samplesFor(fadeOut));
    std::vector<std::int16_t> pcm(n);
    for (int i = 0; i < n; ++i) {
        double v = signal[i] * gain;
        // Raised-cosine fades: exactly zero at the first and the last sample.
        if (i < in) v *= 0.5 - 0.5 * std::cos(pi * i / in);
        if (n - 1 - i < out) v *= 0.5 - 0.5 * std::cos(pi * (n - 1 - i) / out);
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return pcm;
}

std::vector<std::int16_t> soundSynth::launch() {
    // A rushing whoosh: noise through a band-pass that sweeps up and settles, over a low thump.
    const int n = samplesFor(0.7);
    std::vector<double> s(n);
    stateVariableFilter air;
    glide thump;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double sweep = t < 0.18 ? 500.0 + 2600.0 * (t / 0.18) : 3100.0 * std::exp(-(t - 0.18) * 2.2) + 700.0;
        air.step(noise(), sweep, 0.5);
        double body = std::min(1.0, t / 0.06) * std::exp(-t * 3.2);
        s[i] = air.band * body + 0.55 * thump.next(t, 110.0, 50.0, 0.08) * std::exp(-t * 14.0);
    }
    return finish(s, 0.8, 0.004, 0.05);
}

std::vector<std::int16_t> soundSynth::heavyExplosion() {
    // A crack, then a long low rumble of filtered noise with a falling sub-bass boom.
    const int n = samplesFor(1.2);
    std::vector<double> s(n);
    stateVariableFilter rumble, deep;
    glide boom;
    double crackle = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double white = noise();
        rumble.step(white, 90.0 + 500.0 * std::exp(-t * 5.0), 0.7);
        deep.step(rumble.low, 70.0, 1.0);
        if (t < 0.6 && (noiseState % 1900) == 0) crackle = 0.8;  // scattered debris crackles
        crackle *= 0.992;
        double crack = white * std::exp(-t * 60.0);
        // Filtered noise is much quieter than its input, hence the large weights on it.
        s[i] = 9.0 * rumble.low * std::exp(-t * 2.3) + 14.0 * deep.low * std::exp(-t * 1.8) + 0.8 * crack +
               0.3 * crackle * white + 0.7 * boom.next(t, 70.0, 28.0, 0.25) * std::exp(-t * 3.5);
    }
    return finish(s, 0.92, 0.003, 0.12);
}

std::vector<std::int16_t> soundSynth::missileBurst() {
    // A short, bright crack with a dull pop under it.
    const int n = samplesFor(0.32);
    std::vector<double> s(n);
    stateVariableFilter body;
    glide pop;
    double previous = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double white = noise();
        double bright = white - previous;  // first difference: a crude high-pass
        previous = white;
        body.step(white, 900.0 * std::exp(-t * 6.0) + 250.0, 0.8);
        s[i] = 0.8 * bright * std::exp(-t * 45.0) + 1.2 * body.low * std::exp(-t * 12.0) +
               0.7 * pop.next(t, 220.0, 80.0, 0.05) * std::exp(-t * 18.0);
    }
    return finish(s, 0.85, 0.002, 0.04);
}

std::vector<std::int16_t> soundSynth::bonusChime() {
    // Two bell tones a fifth apart, the second answering the first: C6 then G6.
    const int n = samplesFor(0.75);
    std::vector<double> s(n, 0.0);
    struct note {
        double start, pitch;
    };
    const note notes[] = {{0.0, 1046.5}, {0.11, 1568.0}};
    for (const note& k : notes) {
        for (int i = samplesFor(k.start); i < n; ++i) {
            double t = double(i) / rate - k.start;
            double attack = std::min(1.0, t / 0.004);
            double ring = std::exp(-t * 6.0);
            // Upper partials die away faster than the fundamental, as on a struck bell.
            double tone = std::sin(2 * pi * k.pitch * t) +
                          0.35 * std::sin(2 * pi * 2.0 * k.pitch * t) * std::exp(-t * 10.0) +
                          0.12 * std::sin(2 * pi * 3.01 * k.pitch * t) * std::exp(-t * 16.0);
            s[i] += attack * ring * tone;
        }
    }
    return finish(s, 0.7, 0.002, 0.08);
}

std::vector<std::int16_t> soundSynth::buttonClick() {
    // A tiny, dry tick: a quickly damped tone with a breath of noise.
    const int n = samplesFor(0.035);
    std::vector<double> s(n);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double env = std::exp(-t * 160.0);
        s[i] = env * (std::sin(2 * pi * 1900.0 * t) + 0.3 * std::sin(2 * pi * 3700.0 * t) + 0.25 * noise());
    }
    return finish(s, 0.6, 0.0015, 0.008);
}
