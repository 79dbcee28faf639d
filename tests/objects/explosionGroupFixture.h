// The fixture the explosion group tests share: rand seeded, effects at their default,
// and a plain square sprite for the ring particles.
#ifndef KORVATH_EXPLOSION_GROUP_FIXTURE_H
#define KORVATH_EXPLOSION_GROUP_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "objectTestSupport.h"
#include "objects/effectsLoad.h"

class explosionGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        effectsFull = false;
        std::srand(1);
    }
    void TearDown() override { effectsFull = false; }

    bitmapPtr sprite = filledBitmap(10, 10, makecol(255, 200, 40));
};

#endif
