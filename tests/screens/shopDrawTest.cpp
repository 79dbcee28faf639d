// The shop overlay: its upgrade bars, its texts, and repair mode's prompt and frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shopFixture.h"
#include "fixtures/playHelpers.h"

using namespace playTest;

namespace {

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
