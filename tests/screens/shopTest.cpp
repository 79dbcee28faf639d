// Base mode: entering and leaving the shop, what money buys, repairs, and the shop
// overlay with its upgrade bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/playHelpers.h"

using namespace playTest;

namespace {

int grey() { return makecol(150, 150, 150); }
int blue() { return makecol(0, 0, 255); }

class ShopTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // In through the "Shop" button, as a player gets there.
        click(120, 470, 1);
        ASSERT_TRUE(world->baseMode);
        world->updateBaseMode();  // the release
        sounds.clear();
    }

    window* button(int i) const { return world->shopWindows[i]; }

    // A press and release on the middle of an object, in base mode.
    void press(const object* o, int buttons = 1) {
        setMouse(centreX(o), centreY(o), buttons);
        world->updateBaseMode();
        setMouse(centreX(o), centreY(o), 0);
        world->updateBaseMode();
    }

    void pressTimes(const object* o, int times) {
        for (int i = 0; i < times; ++i) press(o);
    }
};

TEST_F(ShopTest, theShopButtonStopsTheClockAndTheRestOfThatUpdateRuns) {
    // Fresh from the fixture's click: base mode on, the launcher counted that update too.
    EXPECT_TRUE(world->baseMode);
    EXPECT_EQ(world->launchTimer, 1);
    EXPECT_EQ(world->cursor, world->getBitmap(23));
    world->baseMode = false;
    world->gameClock->setStopped(false);
    ASSERT_TRUE(clockRunning());
    click(101, 463, 2);
    EXPECT_TRUE(world->baseMode);
    EXPECT_FALSE(clockRunning());
    EXPECT_TRUE(heard(28, 1000));
    EXPECT_TRUE(world->playerMissles.empty());  // the bar is below the firing line
}

TEST_F(ShopTest, availabilityFollowsMoneyAndLimits) {
    struct stateCase {
        const char* name;
        int money;
        bool accelAtLimit, radiusAtLimit;
        int accelColour, radiusColour, othersColour;
        const char *accelLabel, *radiusLabel;
    };
    double accelLimit = 0.07;
    for (int i = 0; i < 14; ++i) accelLimit += 0.01;
    const std::vector<stateCase> cases = {
        {"broke", 0, false, false, grey(), grey(), grey(), "Add", "Add"},
        {"brokeAtLimits", 0, true, true, grey(), grey(), grey(), "Add", "Add"},
        {"rich", 3, false, false, blue(), blue(), blue(), "Add", "Add"},
        {"accelAtLimit", 3, true, false, grey(), blue(), blue(), "MAX", "Add"},
        {"radiusAtLimit", 1, false, true, blue(), grey(), blue(), "Add", "MAX"},
    };
    for (const stateCase& c : cases) {
        SCOPED_TRACE(c.name);
        button(2)->text = button(3)->text = "Add";
        world->money = c.money;
        world->playerAccel = c.accelAtLimit ? accelLimit : 0.07;
        world->playerBlastRadius = c.radiusAtLimit ? 40.0 : 25.0;
        world->updateBaseMode();
        EXPECT_EQ(button(2)->colour, c.accelColour);
        EXPECT_EQ(button(3)->colour, c.radiusColour);
        for (int i = 4; i <= 7; ++i) EXPECT_EQ(button(i)->colour, c.othersColour) << i;
        EXPECT_EQ(button(0)->colour, makecol(0, 0, 0));
        EXPECT_EQ(button(1)->colour, blue());
        EXPECT_EQ(button(2)->text, c.accelLabel);
        EXPECT_EQ(button(3)->text, c.radiusLabel);
        for (int i = 4; i <= 7; ++i) EXPECT_EQ(button(i)->text, i == 6 ? "Fix" : "Buy");
    }
}

TEST_F(ShopTest, maxAppearsWithMoneyAndStays) {
    world->playerBlastRadius = 40.0;
    world->money = 0;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "Add");
    world->money = 1;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "MAX");
    world->money = 0;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "MAX");
    EXPECT_EQ(button(3)->colour, grey());
}

TEST_F(ShopTest, greyButtonsIgnoreClicksAndResumeAlwaysWorks) {
    world->money = 0;
    for (int i = 2; i <= 7; ++i) press(button(i));
    EXPECT_EQ(world->playerAccel, 0.07);
    EXPECT_EQ(world->playerBlastRadius, 25.0);
    EXPECT_EQ(world->leftCapacity, 20);
    EXPECT_EQ(world->rightCapacity, 20);
    EXPECT_FALSE(world->repairMode);
    EXPECT_EQ(world->moamCount, 0);
    EXPECT_TRUE(sounds.empty());
    press(button(1));
    EXPECT_FALSE(world->baseMode);
    EXPECT_TRUE(heard(28, 1000));
}

TEST_F(ShopTest, fourteenAccelerationUpgradesFillTheBar) {
    world->money = 20;
    double expected = 0.07;
    for (int i = 0; i < 14; ++i) {
        press(button(2));
        expected += 0.01;
        ASSERT_EQ(world->playerAccel, expected) << "purchase " << i + 1;
        ASSERT_EQ(world->money, 20 - (i + 1));
    }
    EXPECT_EQ(button(2)->text, "MAX");
    EXPECT_EQ(button(2)->colour, grey());
    press(button(2));
    EXPECT_EQ(world->playerAccel, expected);
    EXPECT_EQ(world->money, 6);
    EXPECT_EQ(countSounds(28, 1000), 14);
}

TEST_F(ShopTest, fifteenRadiusUpgradesReachForty) {
    world->money = 16;
    for (int i = 0; i < 15; ++i) press(button(3));
    EXPECT_EQ(world->playerBlastRadius, 40.0);
    EXPECT_EQ(world->money, 1);
    EXPECT_EQ(button(3)->text, "MAX");
    press(button(3));
    EXPECT_EQ(world->playerBlastRadius, 40.0);
    EXPECT_EQ(world->money, 1);
    // A new player blast has the bought radius.
    world->baseMode = false;
    clearList(world->effects);
    addPlayerMissile(300, 200, 300, 200);
    update();
    EXPECT_EQ(blasts(typePlayerBlast, 40).size(), 1u);
}

TEST_F(ShopTest, capacityRefillsItsSideAtOnceEvenWithTheBaseDown) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        int& capacity = side == 0 ? world->leftCapacity : world->rightCapacity;
        int& missiles = side == 0 ? world->leftMissiles : world->rightMissiles;
        int& otherMissiles = side == 0 ? world->rightMissiles : world->leftMissiles;
        world->missleBases[side]->alive = false;
        missiles = 0;
        otherMissiles = 4;
        world->money = 2;
        press(button(4 + side));
        EXPECT_EQ(capacity, 25);
        EXPECT_EQ(missiles, 25);
        EXPECT_EQ(otherMissiles, 4);
        EXPECT_EQ(world->money, 1);
        EXPECT_FALSE(world->missleBases[side]->alive);
        press(button(4 + side));
        EXPECT_EQ(capacity, 30);
        EXPECT_EQ(missiles, 30);
        EXPECT_EQ(world->money, 0);
    }
}

TEST_F(ShopTest, theFirstMoamIsMadeAndLaterOnesAreCounted) {
    world->money = 3;
    press(button(7));
    EXPECT_EQ(world->moamCount, 1);
    moam* first = bomb();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 305.0);
    EXPECT_EQ(first->y, 460.0);
    press(button(7));
    press(button(7));
    EXPECT_EQ(world->moamCount, 3);
    EXPECT_EQ(bomb(), first);
    EXPECT_EQ(world->money, 0);
}

TEST_F(ShopTest, fixTwiceCostsNothing) {
    world->money = 1;
    press(button(6));
    EXPECT_TRUE(world->repairMode);
    EXPECT_EQ(world->money, 1);
    press(button(6));
    EXPECT_FALSE(world->repairMode);
    EXPECT_EQ(world->money, 1);
    EXPECT_EQ(countSounds(28, 1000), 2);
}

TEST_F(ShopTest, repairingACityCostsOneUnit) {
    object* city = world->cities[9];
    city->alive = city->collidable = false;
    world->cities[10]->alive = false;
    world->money = 3;
    press(city);  // not in repair mode: nothing
    EXPECT_FALSE(city->alive);
    press(button(6));
    press(city);
    EXPECT_TRUE(city->alive);
    EXPECT_TRUE(city->collidable);
    EXPECT_EQ(world->money, 2);
    EXPECT_TRUE(world->repairMode);
    EXPECT_FALSE(world->cities[10]->alive);
    press(world->cities[3]);  // an intact city cannot be repaired
    EXPECT_EQ(world->money, 2);
}

TEST_F(ShopTest, repairingALaunchBaseRevivesItsTurretAndRefillsIt) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        object* base = world->missleBases[side];
        object* gun = world->turrets[side];
        int& missiles = side == 0 ? world->leftMissiles : world->rightMissiles;
        (side == 0 ? world->leftCapacity : world->rightCapacity) = 35;
        base->alive = false;
        gun->alive = gun->collidable = false;
        missiles = 0;
        world->money = 2;
        press(button(6));
        press(base);
        EXPECT_TRUE(base->alive);
        EXPECT_TRUE(gun->alive);
        EXPECT_TRUE(gun->collidable);
        EXPECT_EQ(missiles, 35);
        EXPECT_EQ(world->money, 1);
        press(button(6));
        ASSERT_FALSE(world->repairMode);
    }
}

TEST_F(ShopTest, spendingTheLastUnitEndsRepairMode) {
    struct lastUnitCase {
        const char* name;
        int buttonIndex;  // -1: repair a city instead
    };
    for (lastUnitCase c : std::vector<lastUnitCase>{{"capacity", 4}, {"moam", 7}, {"acceleration", 2}, {"city", -1}}) {
        SCOPED_TRACE(c.name);
        world->money = 1;
        press(button(6));
        ASSERT_TRUE(world->repairMode);
        if (c.buttonIndex >= 0) {
            press(button(c.buttonIndex));
        } else {
            world->cities[0]->alive = false;
            press(world->cities[0]);
            EXPECT_TRUE(world->cities[0]->alive);
        }
        EXPECT_EQ(world->money, 0);
        EXPECT_FALSE(world->repairMode);
    }
}

TEST_F(ShopTest, noRepairAfterTheMoneyRunsOut) {
    struct overlapCase {
        int money;
        bool secondRepaired;
    };
    for (overlapCase c : std::vector<overlapCase>{{1, false}, {2, true}}) {
        SCOPED_TRACE(c.money);
        // Two wrecked cities under the mouse at once.
        object* a = world->cities[3];
        object* b = world->cities[4];
        b->x = a->x;
        a->alive = b->alive = false;
        world->money = c.money;
        press(button(6));
        press(a);
        EXPECT_TRUE(a->alive);
        EXPECT_EQ(b->alive, c.secondRepaired);
        EXPECT_EQ(world->money, c.money - (c.secondRepaired ? 2 : 1));
        if (world->repairMode) press(button(6));
    }
}

TEST_F(ShopTest, resumeEndsRepairModeAndRestartsTheClock) {
    world->money = 1;
    press(button(6));
    ASSERT_TRUE(world->repairMode);
    ASSERT_FALSE(clockRunning());
    sounds.clear();
    setMouse(centreX(button(1)), centreY(button(1)), 2);
    world->updateBaseMode();
    EXPECT_FALSE(world->baseMode);
    EXPECT_FALSE(world->repairMode);
    EXPECT_TRUE(clockRunning());
    EXPECT_TRUE(heard(28, 1000));
    world->gameClock->setStopped(true);
    // Back in play: the held press is not a new click.
    world->playUpdate();
    EXPECT_TRUE(world->playerMissles.empty());
}

TEST_F(ShopTest, aPressHeldFromThePlayScreenIsNoClickInTheShop) {
    world->baseMode = false;
    world->money = 1;
    setMouse(120, 470, 1);
    update();
    ASSERT_TRUE(world->baseMode);
    // Still held, now over "Buy" for the left side.
    setMouse(centreX(button(4)), centreY(button(4)), 1);
    world->updateBaseMode();
    EXPECT_EQ(world->leftCapacity, 20);
    EXPECT_EQ(world->money, 1);
    setMouse(centreX(button(4)), centreY(button(4)), 0);
    world->updateBaseMode();
    press(button(4));
    EXPECT_EQ(world->leftCapacity, 25);
    EXPECT_EQ(world->money, 0);
}

TEST_F(ShopTest, rightClicksBuyMiddleClicksDoNot) {
    world->money = 2;
    press(button(5), 4);
    EXPECT_EQ(world->rightCapacity, 20);
    press(button(5), 2);
    EXPECT_EQ(world->rightCapacity, 25);
    EXPECT_EQ(world->money, 1);
}

TEST_F(ShopTest, theBackdropAndTheLabelsDoNothing) {
    world->money = 3;
    setMouse(200, 105, 1);  // the "ACCELERATION" label
    world->updateBaseMode();
    setMouse(300, 300, 0);
    world->updateBaseMode();
    press(button(0));
    EXPECT_EQ(world->money, 3);
    EXPECT_TRUE(world->baseMode);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ShopTest, theGameStandsStillInTheShop) {
    world->launchDelay = 0;
    addEnemy(100, 100, 100, 480, 0.4, 0.2);
    double y = world->enemyMissles[0]->y;
    world->pendingPoints = 5;
    for (int i = 0; i < 20; ++i) world->updateBaseMode();
    EXPECT_EQ(world->enemyMissles.size(), 1u);
    EXPECT_EQ(world->enemyMissles[0]->y, y);
    EXPECT_EQ(world->score, 0);
    EXPECT_EQ(world->enemiesToLaunch, 10);
}

// --- the overlay ---

class ShopDrawTest : public ShopTest {
protected:
    bitmapPtr drawShop() {
        bitmapPtr frame = blackFrame();
        world->drawShop(frame.get());
        return frame;
    }

    // Colour of segment i of a bar, by its place.
    static int segmentColour(int i) {
        if (i <= 10) return makecol(0, 255, 0);
        if (i <= 13) return makecol(255, 255, 0);
        return makecol(255, 0, 0);
    }

    // Checks the inside of every segment of the bar whose top row is `top`; `filled`
    // segments from the left are coloured, the rest show the black panel.
    void expectBar(BITMAP* f, int top, int filled) {
        for (int i = 0; i < 15; ++i) {
            SCOPED_TRACE(testing::Message() << "bar " << top << " segment " << i);
            int colour = i < filled ? segmentColour(i) : makecol(0, 0, 0);
            EXPECT_EQ(pixelsOtherThan(f, colour, 281 + 10 * i, top + 1, 289 + 10 * i, top + 14), 0);
        }
        // The white frame is drawn over the segments.
        for (int x = 280; x <= 430; ++x) {
            EXPECT_EQ(getpixel(f, x, top), makecol(255, 255, 255));
            EXPECT_EQ(getpixel(f, x, top + 15), makecol(255, 255, 255));
        }
    }
};

TEST_F(ShopDrawTest, barsGrowOneSegmentPerPurchaseUpToFifteen) {
    world->money = 40;
    {
        bitmapPtr f = drawShop();
        expectBar(f.get(), 100, 0);
        expectBar(f.get(), 120, 0);
    }
    double accel = 0.07;
    for (int n = 1; n <= 14; ++n) {
        press(button(2));
        press(button(3));
        accel += 0.01;
        // Segment i shows while i < (accel - 0.07) / 0.01 in double arithmetic, so a sum
        // that ends a hair above a whole step shows one segment more.
        int accelSegments = 0;
        while (accelSegments < (accel - 0.07) / 0.01) ++accelSegments;
        EXPECT_GE(accelSegments, n);
        EXPECT_LE(accelSegments, n + 1);
        bitmapPtr f = drawShop();
        expectBar(f.get(), 100, accelSegments);
        expectBar(f.get(), 120, n);
        if (n == 14) {
            EXPECT_EQ(accelSegments, 15);
        }
    }
    press(button(3));
    bitmapPtr f = drawShop();
    expectBar(f.get(), 100, 15);
    expectBar(f.get(), 120, 15);
    EXPECT_EQ(button(2)->text, "MAX");
    EXPECT_EQ(button(3)->text, "MAX");
}

TEST_F(ShopDrawTest, textsStandAtTheirPlaces) {
    world->money = 4;
    world->leftCapacity = 25;
    world->rightCapacity = 30;
    world->moamCount = 2;
    world->moamObj = world->createObject(typeMoam, 0, 0, 0, 0, 0, 0, 0);
    setMouse(10, 10, 0);  // away from every window, so no outline turns red
    bitmapPtr frame = drawShop();
    BITMAP* f = frame.get();
    int white = makecol(255, 255, 255), purple = makecol(150, 0, 150), yellow = makecol(255, 255, 0);
    struct textCase {
        std::string text;
        int x, y, colour;
        align how;
    };
    const std::vector<textCase> texts = {
        {"SHOP", 320, 55, white, align::centre},
        {"TOTAL BONUS MONEY: $4", 320, 75, purple, align::centre},
        {"ACCELERATION", 125, 105, yellow, align::left},
        {"EXPLOSION RADIUS", 125, 125, yellow, align::left},
        {"INCREASE CAPACITY FOR LEFT TURRET", 125, 165, yellow, align::left},
        {"INCREASE CAPACITY FOR RIGHT TURRET", 125, 185, yellow, align::left},
        {"RESTORE TURRETS OR CITIES", 125, 205, yellow, align::left},
        {"ROVIZA DE DEV EVADAVU", 125, 245, yellow, align::left},
        {"LEFT TURRET CAPACITY: 25", 320, 265, purple, align::centre},
        {"RIGHT TURRET CAPACITY: 30", 320, 285, purple, align::centre},
        {"TOTAL MOAMS: 2", 320, 305, purple, align::centre},
    };
    for (const textCase& t : texts) EXPECT_TRUE(showsText(f, t.text, t.x, t.y, t.colour, t.how));
    EXPECT_TRUE(blankLine(f, 225, 200, 440));  // no repair prompt
    // The panel's white outline and the Resume button.
    EXPECT_EQ(getpixel(f, 120, 50), white);
    EXPECT_EQ(getpixel(f, 520, 400), white);
    EXPECT_EQ(getpixel(f, 292, 377), makecol(0, 0, 255));
}

TEST_F(ShopDrawTest, repairModeShowsThePromptAndFramesTheWreckUnderTheMouse) {
    world->money = 2;
    press(button(6));
    ASSERT_TRUE(world->repairMode);
    object* city = world->cities[12];
    object* base = world->missleBases[0];
    city->alive = false;
    base->alive = false;
    int red = makecol(255, 0, 0);

    setMouse(centreX(city), centreY(city), 0);
    bitmapPtr overCity = drawShop();
    EXPECT_TRUE(showsText(overCity.get(), "SELECT CITY/TURRET TO REPAIR", 320, 225, makecol(150, 0, 150),
                          align::centre));
    int X = static_cast<int>(city->x), Y = static_cast<int>(city->y);
    int W = static_cast<int>(city->width), H = static_cast<int>(city->height);
    EXPECT_EQ(getpixel(overCity.get(), X, Y), red);
    EXPECT_EQ(getpixel(overCity.get(), X + W, Y + H), red);
    EXPECT_EQ(getpixel(overCity.get(), X + W, Y), red);
    EXPECT_NE(getpixel(overCity.get(), X + 1, Y + 1), red);
    EXPECT_NE(getpixel(overCity.get(), 0, 365), red);  // the base is not under the mouse

    setMouse(centreX(base), centreY(base), 0);
    bitmapPtr overBase = drawShop();
    EXPECT_EQ(getpixel(overBase.get(), 0, 365), red);
    EXPECT_EQ(getpixel(overBase.get(), X, Y), makecol(0, 0, 0));

    city->alive = true;  // an intact city under the mouse gets no frame
    setMouse(centreX(city), centreY(city), 0);
    bitmapPtr intact = drawShop();
    EXPECT_EQ(getpixel(intact.get(), X, Y), makecol(0, 0, 0));

    press(button(6));
    setMouse(centreX(base), centreY(base), 0);
    bitmapPtr off = drawShop();
    EXPECT_TRUE(blankLine(off.get(), 225, 200, 440));
    EXPECT_EQ(getpixel(off.get(), 0, 365), makecol(0, 0, 0));
}

}  // namespace
