// The play screen drawn into a memory frame: the heads-up bar and its counters, the
// LAUNCH button, and the intro, warning and tally messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

// These are functions rather than constants because makecol packs a colour for the pixel format in
// use at the time of the call.
int white() { return makecol(255, 255, 255); }
int black() { return makecol(0, 0, 0); }
int red() { return makecol(255, 0, 0); }
int green() { return makecol(0, 255, 0); }
int blue() { return makecol(0, 0, 255); }

// A button box as it lies under its label: white outline, coloured inside.
std::function<void(BITMAP*)> buttonUnder(int x, int y, int w, int h, int colour) {
    // Captures by value, since the returned painter runs after this call's arguments are gone.
    // Allegro's corners are inclusive, so width 40 and height 15 at (100, 462) cover columns 100
    // to 140 and rows 462 to 477.
    return [=](BITMAP* b) {
        rect(b, x, y, x + w, y + h, makecol(255, 255, 255));
        rectfill(b, x + 1, y + 1, x + w - 1, y + h - 1, colour);
    };
}

// Gives its tests a picture of the play screen alone, without the shop or cursor that
// Korvath::Draw may add. Each draw starts from a new black frame, so a pixel that isn't black was
// put there by that one drawPlayScreen call.
class PlayScreenTest : public PlayFixture {
protected:
    bitmapPtr draw() {
        bitmapPtr frame = blackFrame();
        world->drawPlayScreen(frame.get());
        return frame;
    }

    // What lies under the bar's texts: the frame and the two missile icons.
    std::function<void(BITMAP*)> barUnderlay() {
        BITMAP* icon = world->getBitmap(picture::playerMissile);
        return [icon](BITMAP* b) {
            rect(b, 0, 460, 639, 479, makecol(255, 255, 255));
            draw_sprite(b, icon, 2, 462);
            draw_sprite(b, icon, 630, 462);
        };
    }
};

TEST_F(PlayScreenTest, theBarIsAWhiteFrameAroundABlackStripOverTheObjects) {
    // Objects reaching into the bar are covered by it.
    addEnemy(150, 462);
    // Starts five rows above the bar and reaches down into it, so one object serves for both the
    // covered part and the part that must stay visible.
    addEnemy(600, 455);
    bitmapPtr frame = draw();
    BITMAP* f = frame.get();
    for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(getpixel(f, x, 460), white()) << x;
        ASSERT_EQ(getpixel(f, x, 479), white()) << x;
    }
    for (int y = 460; y < 480; ++y) {
        ASSERT_EQ(getpixel(f, 0, y), white()) << y;
        ASSERT_EQ(getpixel(f, 639, y), white()) << y;
    }
    // Row 461 lies between the frame's top edge at 460 and the icons, buttons and labels, which
    // start at 462, so it must be black from side to side.
    EXPECT_EQ(pixelsOtherThan(f, black(), 1, 461, 638, 461), 0);
    // Between the score and the "Money" counters nothing is drawn on the strip.
    EXPECT_EQ(pixelsOtherThan(f, black(), 85, 461, 99, 478), 0);
    // The missile placed at x 150 would show here, to the right of the Shop box that ends at
    // column 140, if the bar did not paint over it.
    EXPECT_EQ(pixelsOtherThan(f, black(), 142, 461, 185, 478), 0);
    // The enemy missile above the bar is still drawn.
    EXPECT_GT(pixelsOtherThan(f, black(), 590, 440, 620, 459), 0);
}

TEST_F(PlayScreenTest, barCountersStandAtTheirPlaces) {
    world->money = 7;
    world->score = 1234;
    world->wave = 3;
    world->leftMissiles = 17;
    world->rightMissiles = 9;
    // Ticks just the seconds still lacking, so the clock lands on 75 whatever the fixture has
    // already used. 75 seconds is one minute and 15, hence the expected "01:15".
    tick(75 - clockSeconds.load());
    ASSERT_EQ(clockSeconds.load(), 75);
    bitmapPtr frame = draw();
    BITMAP* f = frame.get();
    auto under = barUnderlay();
    struct textCase {
        std::string text;
        int x, y;
        align how;
    };
    // The five numbers differ from one another, so two counters drawn in each other's place would
    // fail. The missile counts are aligned away from their icons: the left one grows rightwards
    // from 10, the right one ends at 628.
    const std::vector<textCase> texts = {
        {"17", 10, 465, align::left},       {"Money", 60, 462, align::centre}, {"$7", 60, 471, align::centre},
        {"Score", 210, 462, align::centre}, {"1234", 210, 471, align::centre}, {"Wave", 445, 462, align::centre},
        {"3", 445, 471, align::centre},     {"Game Time", 540, 462, align::centre},
        {"01:15", 522, 471, align::left},   {"9", 628, 465, align::right},
    };
    for (const textCase& t : texts) EXPECT_TRUE(showsText(f, t.text, t.x, t.y, white(), t.how, under));
    // Both missile icons are drawn.
    bitmapPtr icons = blackFrame();
    draw_sprite(icons.get(), world->getBitmap(picture::playerMissile), 2, 462);
    draw_sprite(icons.get(), world->getBitmap(picture::playerMissile), 630, 462);
    // The icon frame has no white outline, so the compared areas must stay inside it: rows 461 to
    // 478, and no column 0 or 639.
    EXPECT_EQ(differingPixels(f, icons.get(), 1, 461, 8, 478), 0);
    EXPECT_EQ(differingPixels(f, icons.get(), 631, 462, 638, 478), 0);
}

TEST_F(PlayScreenTest, theHeadsUpButtonsAreDrawn) {
    bitmapPtr frame = draw();
    BITMAP* f = frame.get();
    EXPECT_EQ(getpixel(f, 100, 462), white());
    // Two pixels in from the box's corner is past the outline and clear of the centred label, so
    // the fill colour itself is read.
    EXPECT_EQ(getpixel(f, 102, 464), blue());
    EXPECT_EQ(getpixel(f, 280, 462), white());
    EXPECT_EQ(getpixel(f, 282, 464), blue());
    EXPECT_TRUE(showsText(f, "Shop", 120, 469, white(), align::centre, buttonUnder(100, 462, 40, 15, blue())));
    EXPECT_TRUE(showsText(f, "Open Base", 320, 469, white(), align::centre, buttonUnder(280, 462, 80, 15, blue())));
}

struct launchButtonCase {
    const char* name;
    bool open;
    int owned;
    bool ready;
    bool shown;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PlayScreenTest already has.
class LaunchButtonTest : public PlayScreenTest, public ::testing::WithParamInterface<launchButtonCase> {};

TEST_P(LaunchButtonTest, showsOnlyForAReadyMoamInAnOpenSilo) {
    const launchButtonCase& c = GetParam();
    // Must come first, because bomb() is dereferenced on the next line. The count is then
    // overwritten by itself, so "noneOwned" has a ready bomb object but a count of 0.
    giveMoams(1);
    bomb()->ready = c.ready;
    world->moamCount = c.owned;
    silo()->open = c.open;
    bitmapPtr frame = draw();
    BITMAP* f = frame.get();
    // Comparing the match with c.shown tests both directions: red must be there when the button is
    // expected and must be absent when it is not.
    EXPECT_EQ(getpixel(f, 367, 464) == red(), c.shown);
    EXPECT_EQ(getpixel(f, 365, 462) == white(), c.shown);
    if (c.shown)
        EXPECT_TRUE(showsText(f, "LAUNCH", 390, 469, white(), align::centre, buttonUnder(365, 462, 50, 15, red())));
    else
        EXPECT_EQ(pixelsOtherThan(f, black(), 362, 461, 418, 478), 0);
}

// One case meets all three conditions and each of the others breaks a single one, so a failure
// names the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchButtonTest,
                         ::testing::Values(launchButtonCase{"allThree", true, 1, true, true},
                                           launchButtonCase{"closed", false, 1, true, false},
                                           launchButtonCase{"noneOwned", true, 0, true, false},
                                           launchButtonCase{"climbing", true, 1, false, false}),
                         [](const ::testing::TestParamInfo<launchButtonCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST_F(PlayScreenTest, aMoamIsDrawnOnlyWhileOneIsOwned) {
    giveMoams(1);
    // Moved into open sky so that nothing else covers it.
    bomb()->x = 100;
    bomb()->y = 100;
    bitmapPtr owned = draw();
    EXPECT_GT(pixelsOtherThan(owned.get(), black(), 100, 100, 127, 131), 0);
    // Changes the count alone. The object keeps its place in the sky, so the empty area in the
    // second frame must come from the count.
    world->moamCount = 0;
    bitmapPtr none = draw();
    EXPECT_EQ(pixelsOtherThan(none.get(), black(), 100, 100, 127, 131), 0);
}

// --- messages ---

struct messageLine {
    int y;
    std::string text;
    int colour;  // -1: the random flicker colour
};

// Builds its own world instead of using PlayScreenTest, because it needs the intro from its second
// 0.
TEST(IntroMessagesTest, readyBlinksThenGo) {
    struct introCase {
        int second;
        std::string text;  // empty: nothing shown
        bool isGo;
    };
    const std::vector<introCase> cases = {{0, "READY!", false}, {1, "", false}, {2, "READY!", false},
                                          {3, "", false},       {4, "READY!", false}, {5, "", false},
                                          {6, "GO!", true},     {7, "GO!", true},     {8, "", false},
                                          {9, "", false}};
    std::srand(1);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    gameWorld world;
    world.gameClock->setStopped(true);
    // The intro is never ended here: the test only draws.
    world.lowAimWarning = true;  // never shown during the intro
    // The cases must run on from second 0 without gaps, as each round advances the clock by one.
    // The assertion on elapsed stops the test if the two drift apart.
    for (const introCase& c : cases) {
        SCOPED_TRACE(c.second);
        ASSERT_EQ(world.phaseClock->elapsed(), c.second);
        bitmapPtr frame = blackFrame();
        world.drawPlayScreen(frame.get());
        if (c.text.empty())
            EXPECT_TRUE(blankLine(frame.get(), 220));
        else
            EXPECT_TRUE(showsText(frame.get(), c.text, 320, 220, c.isGo ? makecol(0, 255, 0) : makecol(255, 0, 0),
                                  align::centre));
        clockTick();
    }
}

TEST_F(PlayScreenTest, tallyMessagesFollowTheClock) {
    world->enemiesToLaunch = 0;
    update();
    ASSERT_TRUE(world->waveCleared);
    world->citiesSaved = 11;
    world->missilesRetained = 33;
    const std::string cleared = "WAVE CLEARED!";
    const std::string saved = "TOTAL CITIES SAVED: 11";
    const std::string retained = "TOTAL MISSLES RETAINED: 33";
    const std::string next = "WAVE 2 START";
    // A second left empty, such as 11 or 14, means that all three message rows must be blank.
    std::vector<std::vector<messageLine>> bySecond(15);
    for (int s : {0, 1}) bySecond[s] = {{180, cleared, -1}};
    for (int s : {2, 3, 4}) bySecond[s] = {{180, cleared, blue()}, {220, saved, white()}};
    for (int s : {5, 6, 7}) bySecond[s] = {{180, cleared, blue()}, {220, saved, white()}, {260, retained, white()}};
    for (int s : {8, 9}) bySecond[s] = {{220, next, white()}};
    bySecond[10] = {{220, "READY!", red()}};
    for (int s : {12, 13}) bySecond[s] = {{220, "GO!", green()}};

    for (int s = 0; s < 15; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(world->phaseClock->elapsed(), s);
        std::srand(500 + s);
        // Predicts the flicker colour by taking the three random numbers the draw will take, in
        // its order: blue, green, red. They are separate statements because the order in which one
        // call's arguments are evaluated is not fixed.
        int b = std::rand() % 255;
        int g = std::rand() % 255;
        int r = std::rand() % 255;
        // Rewinds the sequence to the same seed. Without this the draw would go on from the fourth
        // number and its colour would not match the prediction.
        std::srand(500 + s);
        bitmapPtr frame = draw();
        for (int y : {180, 220, 260}) {
            const messageLine* line = nullptr;
            for (const messageLine& m : bySecond[s])
                if (m.y == y) line = &m;
            // Rows without a message are checked too: at second 8 row 220 announces the next wave,
            // while 180 and 260 must have been cleared.
            if (!line) {
                EXPECT_TRUE(blankLine(frame.get(), y)) << "row " << y;
                continue;
            }
            int colour = line->colour == -1 ? makecol(r, g, b) : line->colour;
            EXPECT_TRUE(showsText(frame.get(), line->text, 320, y, colour, align::centre));
        }
        // The bar still shows the wave being tallied.
        EXPECT_TRUE(showsText(frame.get(), "1", 445, 471, white(), align::centre,
                              [](BITMAP* bm) { rect(bm, 0, 460, 639, 479, makecol(255, 255, 255)); }));
        tick();
    }
}

TEST_F(PlayScreenTest, theFlickerColourChangesFromFrameToFrame) {
    world->enemiesToLaunch = 0;
    update();
    ASSERT_TRUE(world->waveCleared);
    std::srand(3);
    bitmapPtr first = draw();
    // Neither the clock nor the seed is touched between the two draws, so the change comes from
    // the random numbers drawn in between.
    bitmapPtr second = draw();
    EXPECT_GT(differingPixels(first.get(), second.get(), 260, 180, 380, 187), 0);
}

TEST_F(PlayScreenTest, warningOnlyWhileAimingLowInCombat) {
    struct aimCase {
        int mouseY;
        bool shown;
    };
    // 360 and 361 are the two sides of the limit, and 459 is the last row above the bar. Shown and
    // hidden cases alternate, so the warning must also go away again.
    for (aimCase c : std::vector<aimCase>{{361, true}, {360, false}, {459, true}, {100, false}}) {
        SCOPED_TRACE(c.mouseY);
        setMouse(200, c.mouseY, 0);
        // The mouse position takes effect through the update; drawing straight after setMouse
        // would show the state of the previous case.
        update();
        bitmapPtr frame = draw();
        if (c.shown)
            EXPECT_TRUE(showsText(frame.get(), "WARNING!", 320, 220, red(), align::centre));
        else
            EXPECT_TRUE(blankLine(frame.get(), 220));
    }
}

TEST_F(PlayScreenTest, noWarningDuringTheTally) {
    setMouse(200, 400, 0);
    update();
    ASSERT_TRUE(world->lowAimWarning);
    world->enemiesToLaunch = 0;
    // Drops whatever effects the first update left, so that the next one finds the wave finished
    // and starts the tally.
    clearList(world->effects);
    update();
    ASSERT_TRUE(world->waveCleared);
    // The warning shares row 220 with "READY!" at second 10 and "GO!" at second 12. At second 11
    // that row has no message, so anything found there would be the warning.
    tick(11);  // a second of the tally with no message of its own
    update(3);
    bitmapPtr frame = draw();
    EXPECT_TRUE(blankLine(frame.get(), 220));
}

}  // namespace
