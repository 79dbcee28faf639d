// The launcher's play_sample: tells the listener, then calls Allegro's own.
#include "startedSounds.h"

#include <dlfcn.h>

namespace {

startedSounds::listener* heardBy = nullptr;

using playSampleFunction = int (*)(const SAMPLE*, int, int, int, int);

// Allegro's play_sample, the next one after this program's in the search order.
playSampleFunction allegroPlaySample() {
    static const playSampleFunction real = reinterpret_cast<playSampleFunction>(dlsym(RTLD_NEXT, "play_sample"));
    return real;
}

}  // namespace

void startedSounds::listen(listener* heard) { heardBy = heard; }

startedSounds::listener* startedSounds::current() { return heardBy; }

bool startedSounds::inFront() {
    void* first = dlsym(RTLD_DEFAULT, "play_sample");
    return first == reinterpret_cast<void*>(&play_sample);
}

// Allegro declares it with C linkage; exported from the executable, so that a plug-in's
// calls land here. Nothing the game can
// see changes: the same arguments go on to Allegro, and its answer comes back.
__attribute__((visibility("default"))) int play_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop) {
    if (heardBy && spl) heardBy->started(spl, vol, pan, freq, loop);
    playSampleFunction real = allegroPlaySample();
    return real ? real(spl, vol, pan, freq, loop) : -1;
}
