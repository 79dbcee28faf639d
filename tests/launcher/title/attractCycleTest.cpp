// The title's attract cycle: left alone it goes title, demo, high scores and round again,
// a phase to each stretch of updates however they arrive; a touch on the demo or the table
// only brings the title back, and a touch on the title starts its stretch afresh.
#include <gtest/gtest.h>

#include <vector>

#include "attractCycle.h"

namespace {
using phase = attractCycle::phase;
const int stretch = attractCycle::phaseUpdates;
}  // namespace

TEST(attractCycle, goesRoundAPhaseAStretchHoweverTheUpdatesCome) {
    for (int batch : {1, 5, stretch / 4, stretch}) {
        attractCycle cycle;
        std::vector<phase> seen;
        for (int given = 0; given < 4 * stretch; given += batch)
            if (cycle.advance(batch)) seen.push_back(cycle.now());
        EXPECT_EQ(seen, (std::vector<phase>{phase::demo, phase::scores, phase::title, phase::demo})) << batch;
    }
    attractCycle still;
    EXPECT_FALSE(still.advance(0));
    EXPECT_FALSE(still.advance(-5));
    EXPECT_FALSE(still.advance(stretch - 1));
    EXPECT_TRUE(still.advance(1)) << "the stretch ends on its last update";
}

TEST(attractCycle, aTouchBringsTheTitleBackAndOnlyTheTitleActsOnIt) {
    struct { const char* what; int before; phase touchedIn; bool acts; } cases[] = {
        {"on the title", stretch - 1, phase::title, true},
        {"on the demo", stretch, phase::demo, false},
        {"on the table", 2 * stretch, phase::scores, false},
        {"round on the title again", 3 * stretch, phase::title, true},
    };
    for (const auto& c : cases) {
        attractCycle cycle;
        cycle.advance(c.before);
        ASSERT_EQ(cycle.now(), c.touchedIn) << c.what;
        EXPECT_EQ(cycle.touched(), c.acts) << c.what;
        EXPECT_EQ(cycle.now(), phase::title) << c.what;
        // The title's stretch starts afresh from the touch.
        EXPECT_FALSE(cycle.advance(stretch - 1)) << c.what;
        EXPECT_TRUE(cycle.advance(1)) << c.what;
    }
}

TEST(attractCycle, namesItsPhasesForTheStatusFile) {
    EXPECT_STREQ(attractCycle::name(phase::title), "title");
    EXPECT_STREQ(attractCycle::name(phase::demo), "demo");
    EXPECT_STREQ(attractCycle::name(phase::scores), "scores");
}
