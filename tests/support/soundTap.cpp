// The test programs' play_sample: tells soundTap's listener, then hands the call on to
// Allegro's own. A program that uses soundTap links this definition ahead of Allegro's
// shared library, so the game's calls (built in statically) land here.
#include "support/soundTap.h"

#include <dlfcn.h>

#include <utility>

namespace {

soundTap::listener& current() {
    static soundTap::listener heard;
    return heard;
}

using playSampleFunction = int (*)(const SAMPLE*, int, int, int, int);

// Allegro's play_sample, found past this program's own in the search order.
playSampleFunction allegroPlaySample() {
    static const playSampleFunction real =
        reinterpret_cast<playSampleFunction>(dlsym(RTLD_NEXT, "play_sample"));
    return real;
}

}  // namespace

void soundTap::listen(listener heard) { current() = std::move(heard); }

int play_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop) {
    if (current()) current()(spl, freq);
    playSampleFunction real = allegroPlaySample();
    return real ? real(spl, vol, pan, freq, loop) : -1;
}
