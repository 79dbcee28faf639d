// The sound track of an export: every sound the game starts is mixed in at the frame of the
// update that started it, at the pitch, volume and pan the game asked for, and the track is
// taken out a frame at a time (48,000 stereo samples a second, 800 a frame at 60 frames).
#ifndef GAMEHOST_SOUNDMIXER_H
#define GAMEHOST_SOUNDMIXER_H

#include <vector>

#include "startedSounds.h"

class soundMixer : public startedSounds::listener {
public:
    static const int rate = 48000;
    static const int pairsPerFrame = rate / 60;

    // Sounds started from now on begin at frame `frame` (the frame the running update draws).
    void atFrame(long long frame) { now = frame; }

    void started(const SAMPLE* sound, int vol, int pan, int freq, int loop) override;

    // The next frame's sound, from frame 0 on: pairsPerFrame left-right pairs, from -1 to 1.
    // The pointer holds until the next call.
    const float* takeFrame();

    // Sounds heard so far (a sound with no volume or no length is not).
    long long soundsMixed() const { return mixed; }

private:
    long long now = 0;
    long long taken = 0;               // frames taken out so far
    std::vector<float> ahead;          // from the first pair of frame `taken` on, pairs interleaved
    std::vector<float> out;
    long long mixed = 0;
};

#endif
