// The hit index of an explosion: with the ring particles sorted by place, every test must
// give exactly what the plain scan over all ring particles gives, through a blast's whole life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "objectTestSupport.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/effectsLoad.h"

namespace {

struct blastCase {
    const char* name;
    double x, y, topSpeed, acceleration, radius;
    int spriteSide;  // 0: particles without a sprite (no area of their own)
};

// The MOAM's blast, a player's blast, an enemy's, one half off the screen, pixels only.
const blastCase blastCases[] = {
    {"moam", 320, 240, 10.0, 1.0, 300, 10},
    {"player", 200, 150, 0.5, 0.2, 40, 10},
    {"enemy", 600, 430, 0.5, 0.2, 15, 10},
    {"offScreen", -20, 10, 1.0, 0.2, 60, 10},
    {"pixels", 100, 100, 1.0, 0.3, 50, 0},
};

// Targets all over and around the blast: missile-sized, tiny, wide, touching only at an
// edge or corner of a cell, and one that cannot be hit.
std::vector<probe*> probesAround(const blastCase& c) {
    std::vector<probe*> probes;
    const double reach = c.radius + 40;
    const double stepY = std::max(9.5, c.radius / 8), stepX = std::max(11.25, c.radius / 7);
    for (double py = c.y - reach; py <= c.y + reach; py += stepY)
        for (double px = c.x - reach; px <= c.x + reach; px += stepX) {
            probes.push_back(new probe(px, py, 7, 15));
            probes.push_back(new probe(px + 3, py + 2, 0, 0));
        }
    probes.push_back(new probe(c.x - reach, c.y - 2, 2 * reach, 4));
    probes.push_back(new probe(c.x - 1, c.y - reach, 2, 2 * reach));
    probes.push_back(new probe(c.x, c.y, 20, 20, false));
    return probes;
}

class HitIndexTest : public ::testing::TestWithParam<blastCase> {};

TEST_P(HitIndexTest, indexedTestsAgreeWithTheFullScanThroughTheBlastsLife) {
    const blastCase& c = GetParam();
    std::srand(99);
    effectsFull = false;
    bitmapPtr sprite = c.spriteSide ? filledBitmap(c.spriteSide, c.spriteSide, maskColour()) : nullptr;
    explosionGroup g(33, c.x, c.y, c.topSpeed, c.acceleration, c.radius, true, sprite.get());
    ASSERT_GE(g.ringParticles.size(), 32u) << "big enough to be indexed";
    std::vector<probe*> probes = probesAround(c);

    int hits = 0, misses = 0, updates = 0;
    while (g.alive && !g.ringParticles.empty() && updates < 2000) {
        for (probe* p : probes) {
            if (updates % 3 != 0) break;  // every third update, to keep the test quick
            const bool scanned = g.overlaps(p);
            g.indexForHits();
            const bool indexed = g.overlaps(p);
            g.dropHitIndex();
            ASSERT_EQ(indexed, scanned) << c.name << ": update " << updates << ", probe at (" << p->x << ", "
                                        << p->y << ") " << p->width << "x" << p->height;
            (scanned ? hits : misses) += 1;
        }
        g.update();
        ++updates;
    }
    // The probes really straddle the blast: both answers come up many times.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
    for (probe* p : probes) delete p;
}

INSTANTIATE_TEST_SUITE_P(Blasts, HitIndexTest, ::testing::ValuesIn(blastCases),
                         [](const ::testing::TestParamInfo<blastCase>& info) { return info.param.name; });

TEST(HitIndex, aDroppedIndexFollowsParticlesMovedByHand) {
    bitmapPtr sprite = filledBitmap(10, 10, maskColour());
    std::srand(5);
    effectsFull = false;
    explosionGroup g(33, 100, 100, 1, 0.1, 60, true, sprite.get());
    probe far(500, 400, 5, 5);
    g.indexForHits();
    EXPECT_FALSE(g.overlaps(&far));
    g.dropHitIndex();
    g.ringParticles.back()->x = 498;
    g.ringParticles.back()->y = 398;
    EXPECT_TRUE(g.overlaps(&far));
}

}  // namespace
