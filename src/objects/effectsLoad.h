// Whether the effects list is full: the play update sets it, the blasts and missiles read it.
#ifndef KORVATH_EFFECTSLOAD_H
#define KORVATH_EFFECTSLOAD_H

// True while the effects list holds at least particleLimit objects (support/settings.h):
// set after every play update from the list's size, and reset when a game starts. While it
// is true, blasts and missiles leave out their optional particles (the middle of a ring,
// sparks, smoke), but still draw the random numbers for them, so the random stream does
// not depend on the load. A state of the game in play, not a setting: it lives with the
// objects, the lowest layer that reads it.
extern bool effectsFull;

#endif
