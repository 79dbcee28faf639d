// Lets a test hear every sound the game starts, where a host would: at Allegro's
// play_sample. The test programs link a play_sample of their own (soundTap.cpp) that tells
// the listener and then plays the sound as Allegro would; the game itself has no hook.
#ifndef KORVATH_TEST_SOUNDTAP_H
#define KORVATH_TEST_SOUNDTAP_H

#include <allegro.h>

#include <functional>

class soundTap {
public:
    // Told of each play_sample call: the sound and the frequency it is played at.
    using listener = std::function<void(const SAMPLE* sound, int frequency)>;

    // Replaces the listener; an empty one stops listening.
    static void listen(listener heard);
    static void stop() { listen(nullptr); }
};

#endif
