// Mixes the game's sounds into the export's track, as Allegro's own mixer would play them.
#include "soundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Several blasts at once add up; the mix is kept at half strength so that they rarely clip.
const float headroom = 0.5f;

// Allegro's samples are unsigned: 8 bits around 128, 16 bits around 32768.
float valueAt(const SAMPLE* sound, unsigned long index) {
    if (sound->bits == 8) return (static_cast<const uint8_t*>(sound->data)[index] - 128) / 128.0f;
    return (static_cast<const uint16_t*>(sound->data)[index] - 32768) / 32768.0f;
}

// One channel (0 left, 1 right) of a stereo sample, or the one channel of a mono one.
float channelAt(const SAMPLE* sound, unsigned long at, int channel) {
    return sound->stereo ? valueAt(sound, at * 2 + static_cast<unsigned long>(channel)) : valueAt(sound, at);
}

}  // namespace

void soundMixer::started(const SAMPLE* sound, int vol, int pan, int freq, int loop) {
    // A looping sound would go on until the game stops it, which this game never asks for:
    // it is heard once through.
    (void)loop;
    if (!sound || !sound->data || sound->len == 0 || sound->freq <= 0 || freq <= 0 || vol <= 0) return;
    if (sound->bits != 8 && sound->bits != 16) return;
    vol = std::min(vol, 255);
    pan = std::max(0, std::min(pan, 255));
    // Pan moves the sound from one side to the other; in the middle both sides play it whole.
    float volume = headroom * vol / 255.0f;
    float left = volume * std::min(1.0f, (255 - pan) / 127.5f);
    float right = volume * std::min(1.0f, pan / 127.5f);
    // freq is the pitch in thousandths of the sample's own: 2000 plays it an octave up, in
    // half the time.
    double step = static_cast<double>(sound->freq) * freq / 1000.0 / rate;
    long long pairs = static_cast<long long>(std::floor((sound->len - 1) / step)) + 1;
    if (now < taken) return;  // a frame already taken out cannot take more sound
    std::size_t start = static_cast<std::size_t>((now - taken) * pairsPerFrame) * 2;
    std::size_t end = start + static_cast<std::size_t>(pairs) * 2;
    if (ahead.size() < end) ahead.resize(end, 0.0f);
    for (long long i = 0; i < pairs; ++i) {
        double position = i * step;
        unsigned long at = static_cast<unsigned long>(position);
        unsigned long next = std::min(at + 1, sound->len - 1);
        float share = static_cast<float>(position - at);
        float l = channelAt(sound, at, 0) * (1 - share) + channelAt(sound, next, 0) * share;
        float r = channelAt(sound, at, 1) * (1 - share) + channelAt(sound, next, 1) * share;
        ahead[start + 2 * i] += l * left;
        ahead[start + 2 * i + 1] += r * right;
    }
    ++mixed;
}

const float* soundMixer::takeFrame() {
    const std::size_t frame = pairsPerFrame * 2;
    out.assign(frame, 0.0f);
    std::size_t have = std::min(frame, ahead.size());
    for (std::size_t i = 0; i < have; ++i) out[i] = std::max(-1.0f, std::min(1.0f, ahead[i]));
    ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(have));
    ++taken;
    return out.data();
}
