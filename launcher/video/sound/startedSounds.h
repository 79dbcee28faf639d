// Every sound the game starts, heard where it starts it: at Allegro's play_sample. The
// launcher defines a play_sample of its own, which the plug-in finds before Allegro's (the
// executable comes first in the search order); it tells the listener, if any, and hands the
// call on to Allegro's unchanged, so the game hears the same answer and plays the same.
#ifndef GAMEHOST_STARTEDSOUNDS_H
#define GAMEHOST_STARTEDSOUNDS_H

#include <allegro.h>

class startedSounds {
public:
    // Told of each sound as the game starts it, with Allegro's meanings: vol and pan 0-255
    // (pan 128 the middle), freq 1000 the sample's own pitch, loop non-zero to repeat.
    class listener {
    public:
        virtual ~listener() = default;
        virtual void started(const SAMPLE* sound, int vol, int pan, int freq, int loop) = 0;
    };

    // The one listener (null: none); whoever sets one takes it away before it goes.
    static void listen(listener* heard);
    static listener* current();

    // Whether this program's play_sample is the one the game reaches: a program that left
    // the definition out (or a build that does not export it) would record silence.
    static bool inFront();
};

#endif
