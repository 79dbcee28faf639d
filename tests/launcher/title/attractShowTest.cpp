// The title's attract show: left alone it goes title, demo, high scores and round again,
// a phase to each stretch of updates however they arrive; a touch on the demo or the table
// only brings the title back, and a touch on the title starts its stretch afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "attractDemoBackdrop.h"
#include "attractShow.h"
#include "scratchFolder.h"
#include "screenChecks.h"

namespace {
using phase = attractShow::phase;
const int stretch = attractShow::phaseUpdates;

// The table the show reads on its way round is the one in a scratch data folder, never the
// player's own.
class attractShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* was = std::getenv("XDG_DATA_HOME");
        hadData = was != nullptr;
        if (hadData) oldData = was;
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadData)
            setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    scratchFolder data;
    bool hadData = false;
    std::string oldData;
};
}  // namespace

TEST_F(attractShowTest, goesRoundAPhaseAStretchHoweverTheUpdatesCome) {
    for (int batch : {1, 5, stretch / 4, stretch}) {
        attractShow cycle;
        std::vector<phase> seen;
        for (int given = 0; given < 4 * stretch; given += batch)
            if (cycle.advance(batch)) seen.push_back(cycle.now());
        EXPECT_EQ(seen, (std::vector<phase>{phase::demo, phase::scores, phase::title, phase::demo})) << batch;
    }
    attractShow still;
    EXPECT_FALSE(still.advance(0));
    EXPECT_FALSE(still.advance(-5));
    EXPECT_FALSE(still.advance(stretch - 1));
    EXPECT_TRUE(still.advance(1)) << "the stretch ends on its last update";
}

TEST_F(attractShowTest, aTouchBringsTheTitleBackAndOnlyTheTitleActsOnIt) {
    struct { const char* what; int before; phase touchedIn; bool acts; } cases[] = {
        {"on the title", stretch - 1, phase::title, true},
        {"on the demo", stretch, phase::demo, false},
        {"on the table", 2 * stretch, phase::scores, false},
        {"round on the title again", 3 * stretch, phase::title, true},
    };
    for (const auto& c : cases) {
        attractShow cycle;
        cycle.advance(c.before);
        ASSERT_EQ(cycle.now(), c.touchedIn) << c.what;
        EXPECT_EQ(cycle.touched(), c.acts) << c.what;
        EXPECT_EQ(cycle.now(), phase::title) << c.what;
        // The title's stretch starts afresh from the touch.
        EXPECT_FALSE(cycle.advance(stretch - 1)) << c.what;
        EXPECT_TRUE(cycle.advance(1)) << c.what;
    }
}

TEST_F(attractShowTest, namesItsPhasesForTheStatusFile) {
    EXPECT_STREQ(attractShow::name(phase::title), "title");
    EXPECT_STREQ(attractShow::name(phase::demo), "demo");
    EXPECT_STREQ(attractShow::name(phase::scores), "scores");
}

// The words under "DEMO" say what a key or a click does on the demo: the title comes back
// (it does not play), and they are drawn where the player reads them.
TEST_F(attractShowTest, theDemoSaysWhatAKeyOrAClickDoesThere) {
    attractShow cycle;
    cycle.advance(stretch);
    ASSERT_EQ(cycle.now(), phase::demo);
    attractDemoBackdrop none;
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    cycle.draw(frame, none);
    std::string line = attractShow::demoLine();
    EXPECT_TRUE(textAt(frame, uiRect(0, 80, 640, 12), line, 320, 82, makecol(255, 255, 255)));
    destroy_bitmap(frame);
    // What a touch on the demo does, and what the line promises, are one and the same.
    EXPECT_FALSE(cycle.touched()) << "a touch on the demo does not act";
    EXPECT_EQ(cycle.now(), phase::title);
    EXPECT_NE(line.find("for the title"), std::string::npos) << line;
    EXPECT_EQ(line.find("play"), std::string::npos) << line;
}
