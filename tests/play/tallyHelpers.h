// Brings a wave to its tally, for the tests of the tally and of what follows it.
#ifndef KORVATH_TEST_TALLYHELPERS_H
#define KORVATH_TEST_TALLYHELPERS_H

#include <gtest/gtest.h>

#include "fixtures/playHelpers.h"

namespace playTest {

// Ends the wave: every launch done and nothing left on screen, so the next update
// starts the tally.
inline void startTally(gameWorld* world) {
    world->enemiesToLaunch = 0;
    clearList(world->effects);
    clearList(world->playerMissles);
    world->playUpdate();
    ASSERT_TRUE(world->waveCleared);
}

}  // namespace playTest

#endif
