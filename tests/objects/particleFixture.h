// The fixture the particle tests share: rand seeded, and a pixel particle with the
// common defaults.
#ifndef KORVATH_PARTICLE_FIXTURE_H
#define KORVATH_PARTICLE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "objects/particle.h"

// Seeds rand so that the random colours and lifetimes are the same on every run.
class particleTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(12); }
};

// A pixel particle with the common defaults; the tests change what they look at.
inline std::unique_ptr<particle> pixelParticle(double x, double y, double tx, double ty, int delay = 0,
                                               bool dieAtTarget = false, bool visible = false,
                                               double top = 10.0, double acc = 10.0) {
    return std::make_unique<particle>(21, x, y, tx, ty, top, acc, delay, 0.2, dieAtTarget, visible,
                                      false, nullptr);
}

#endif
