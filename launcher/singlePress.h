// Keys that switch something act once per press: the keyboard's own repeat of a held key
// would otherwise pause and resume, or play again, over and over.
#ifndef GAMEHOST_SINGLEPRESS_H
#define GAMEHOST_SINGLEPRESS_H

#include <set>

#include "uiEvent.h"

class singlePress {
public:
    // Forgets the keys let go since the last frame; called once a frame, before `acts`.
    void forgetReleased();
    // Whether `press` acts: not when it is the repeat of a switching key still held down.
    bool acts(const uiEvent& press);

private:
    std::set<int> held;  // switching keys held down that have acted already
};

#endif
