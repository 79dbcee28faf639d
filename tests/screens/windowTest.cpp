// On-screen windows: construction, the drawn box, outline, fill and centred label, the red
// hover outline, sprite windows, and the mouse-over test at every edge.
#include <allegro.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screens/window.h"
#include "world/pictureCheck.h"

namespace {

// Window pictures are drawn onto a grey field so that white, red, blue and black all show.
class WindowTest : public ::testing::Test {
protected:
    // The colours are computed here because makecol packs them for the colour depth in force when
    // it is called.
    void SetUp() override {
        field = makecol(40, 80, 40);
        white = makecol(255, 255, 255);
        red = makecol(255, 0, 0);
        blue = makecol(0, 0, 255);
        parkMouse();
    }
    // The mouse globals outlive a test, so a position left over a box would turn the next test's
    // outline red.
    void TearDown() override { parkMouse(); }

    static void parkMouse() { setMouse(0, 0); }
    static void setMouse(int x, int y) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = 0;
    }

    // Each call starts from a fresh canvas, so two results can be compared pixel by pixel, and
    // whatever differs from the field colour was drawn by the window.
    testBitmap drawn(window& w) {
        testBitmap b = canvas(640, 480, field);
        w.draw(b.get());
        return b;
    }

    int field = 0, white = 0, red = 0, blue = 0;
};

TEST_F(WindowTest, ConstructionKeepsTheArgumentsAndTheGivenColour) {
    window w(6, 440, 200, 60, 15, blue, nullptr, "Fix");
    EXPECT_EQ(w.type, 6);
    EXPECT_DOUBLE_EQ(w.x, 440);
    EXPECT_DOUBLE_EQ(w.y, 200);
    EXPECT_DOUBLE_EQ(w.width, 60);
    EXPECT_DOUBLE_EQ(w.height, 15);
    EXPECT_EQ(w.colour, blue);
    EXPECT_FALSE(w.hasSprite);
    EXPECT_EQ(w.sprite, nullptr);
    EXPECT_EQ(w.text, "Fix");
    EXPECT_TRUE(w.alive);
}

// The match is case-sensitive and covers the whole string: a capital letter or a trailing space
// makes it an ordinary label.
TEST_F(WindowTest, OnlyTheExactLabelNothingMeansNoLabel) {
    const struct {
        const char* label;
        const char* text;
    } cases[] = {{"nothing", ""}, {"", ""}, {"Nothing", "Nothing"}, {"nothing ", "nothing "}, {"Resume", "Resume"}};
    for (const auto& c : cases) {
        window w(0, 0, 0, 10, 10, blue, nullptr, c.label);
        EXPECT_EQ(w.text, c.text) << "label \"" << c.label << "\"";
    }
}

// Both corners belong to the box, so width 40 covers the 41 columns 100 to 140 and height 15
// covers the 16 rows 462 to 477.
TEST_F(WindowTest, ABoxHasAWhiteOutlineOverBothCornersAndIsFilledInside) {
    window w(0, 100, 462, 40, 15, blue, nullptr, "nothing");
    testBitmap b = drawn(w);
    // The scan takes in a margin around the box but stops at row 479, the last one on the canvas.
    for (int y = 455; y <= 485 && y < 480; ++y)
        for (int x = 90; x <= 150; ++x) {
            bool inBox = x >= 100 && x <= 140 && y >= 462 && y <= 477;
            bool onOutline = inBox && (x == 100 || x == 140 || y == 462 || y == 477);
            int want = !inBox ? field : onOutline ? white : blue;
            ASSERT_EQ(getpixel(b.get(), x, y), want) << "(" << x << ", " << y << ")";
        }
    // This counts over the whole canvas, 41 * 16 = 656 pixels, and so also catches stray drawing
    // beyond the margin scanned above.
    EXPECT_EQ(pixelsOtherThan(b.get(), field), 41 * 16) << "nothing is drawn outside the box";
}

TEST_F(WindowTest, TheLabelSitsOnTheMiddleRowCentredOnTheBox) {
    window w(0, 100, 462, 40, 15, blue, nullptr, "Shop");
    testBitmap b = drawn(w);

    // The same box without a label, with the text put where it belongs by hand.
    window plain(0, 100, 462, 40, 15, blue, nullptr, "nothing");
    testBitmap wanted = drawn(plain);
    // The middle column is 100 + 40 / 2 = 120, and the text row is 462 + 15 / 2 = 469 in whole
    // numbers. Background -1 makes Allegro draw the text transparently, so the blue fill stays
    // visible.
    int left = 120 - text_length(font, "Shop") / 2;
    textout_ex(wanted.get(), font, "Shop", left, 469, white, -1);
    EXPECT_EQ(firstDifference(b.get(), wanted.get()), "");

    // The label's ink starts on row 469 and is symmetric about x = 120 (to a pixel).
    int top = 480, minX = 640, maxX = -1;
    // The outline is white like the label, so the scan leaves out the box's edge rows and columns.
    // The starting values lie outside the box, so the first label pixel replaces all three.
    for (int y = 463; y <= 476; ++y)
        for (int x = 101; x <= 139; ++x)
            if (getpixel(b.get(), x, y) == white) {
                if (y < top) top = y;
                if (x < minX) minX = x;
                if (x > maxX) maxX = x;
            }
    EXPECT_EQ(top, 469);
    EXPECT_NEAR((minX + maxX) / 2.0, 120.0, 1.0);
}

// Place and size are each truncated before they are added: 100 + 40 gives the right edge 140.
// Adding first would give 100.9 + 40.6 = 141.5, and the edge would land on column 141.
TEST_F(WindowTest, FractionalPlacesAreTruncatedBeforeDrawing) {
    window exact(0, 100, 462, 40, 15, blue, nullptr, "Shop");
    window rough(0, 100.9, 462.7, 40.6, 15.9, blue, nullptr, "Shop");
    testBitmap a = drawn(exact);
    testBitmap b = drawn(rough);
    EXPECT_EQ(firstDifference(a.get(), b.get()), "");
}

TEST_F(WindowTest, TheOutlineTurnsRedWhileTheMouseIsOverTheBox) {
    window w(0, 100, 462, 40, 15, blue, nullptr, "Shop");
    testBitmap away = drawn(w);
    setMouse(140, 477);  // the bottom-right corner still counts
    testBitmap over = drawn(w);
    int outline = 0;
    for (int y = 462; y <= 477; ++y)
        for (int x = 100; x <= 140; ++x) {
            bool onOutline = x == 100 || x == 140 || y == 462 || y == 477;
            if (onOutline) {
                ++outline;
                ASSERT_EQ(getpixel(over.get(), x, y), red) << "(" << x << ", " << y << ")";
                ASSERT_EQ(getpixel(away.get(), x, y), white) << "(" << x << ", " << y << ")";
            } else {
                ASSERT_EQ(getpixel(over.get(), x, y), getpixel(away.get(), x, y)) << "(" << x << ", " << y << ")";
            }
        }
    // Top and bottom rows have 41 pixels each, and the 14 rows between them add one at either
    // side: 82 + 28 = 110, with no corner counted twice.
    EXPECT_EQ(outline, 2 * 41 + 2 * 14);
    // Hovering recolours the outline but does not make the box any larger.
    EXPECT_EQ(pixelsOtherThan(over.get(), field), pixelsOtherThan(away.get(), field));

    setMouse(141, 477);  // one pixel off: back to white
    testBitmap beside = drawn(w);
    EXPECT_EQ(firstDifference(beside.get(), away.get()), "");
}

TEST_F(WindowTest, AnUnlabelledPanelDrawsNoText) {
    int black = makecol(0, 0, 0);
    window panel(0, 120, 50, 400, 350, black, nullptr, "nothing");
    testBitmap b = drawn(panel);
    int inside = 0;
    // The bounds stay one pixel inside the outline, which runs along rows 50 and 400 and columns
    // 120 and 520.
    for (int y = 51; y <= 399; ++y)
        for (int x = 121; x <= 519; ++x)
            if (getpixel(b.get(), x, y) != black) ++inside;
    EXPECT_EQ(inside, 0);
}

// The sprite's 7 by 5 size replaces the 100 by 100 passed in. Masked drawing skips magenta pixels,
// so only the two opaque corners reach the canvas. The place 50.5, 60.5 is cut to 50, 60, which
// puts sprite pixel (6, 4) at (56, 64).
TEST_F(WindowTest, ASpriteWindowTakesItsSizeFromTheSpriteAndDrawsItMasked) {
    testBitmap sprite = canvas(7, 5, makecol(255, 0, 255));  // the mask colour: transparent
    putpixel(sprite.get(), 0, 0, makecol(10, 200, 30));
    putpixel(sprite.get(), 6, 4, makecol(200, 10, 30));
    window w(3, 50.5, 60.5, 100, 100, blue, sprite.get(), "nothing");
    EXPECT_TRUE(w.hasSprite);
    EXPECT_EQ(w.sprite, sprite.get());
    EXPECT_DOUBLE_EQ(w.width, 7);
    EXPECT_DOUBLE_EQ(w.height, 5);
    EXPECT_EQ(w.colour, blue);

    setMouse(52, 62);  // over it: a sprite window has no outline to turn red
    testBitmap b = drawn(w);
    EXPECT_EQ(getpixel(b.get(), 50, 60), makecol(10, 200, 30));
    EXPECT_EQ(getpixel(b.get(), 56, 64), makecol(200, 10, 30));
    EXPECT_EQ(pixelsOtherThan(b.get(), field), 2) << "only the sprite's two opaque pixels";
}

// The sprite is all mask colour, so the label is the only thing drawn. It is centred by the
// sprite's size, not the zeros passed in: 200 + 40 / 2 = 220 and 100 + 16 / 2 = 108.
TEST_F(WindowTest, ASpriteWindowStillShowsItsLabel) {
    testBitmap sprite = canvas(40, 16, makecol(255, 0, 255));
    window w(0, 200, 100, 0, 0, blue, sprite.get(), "Go");
    testBitmap b = drawn(w);
    testBitmap wanted = canvas(640, 480, field);
    textout_centre_ex(wanted.get(), font, "Go", 220, 108, white, -1);
    EXPECT_EQ(firstDifference(b.get(), wanted.get()), "");
}

// For a plain window these calls leave the fields checked here as they were; even destroy keeps
// alive set.
TEST_F(WindowTest, UpdateDestroyAndCommandChangeNothing) {
    window w(2, 440, 100, 60, 15, blue, nullptr, "Add");
    w.update();
    w.command(0);
    w.destroy();
    EXPECT_TRUE(w.alive);
    EXPECT_DOUBLE_EQ(w.x, 440);
    EXPECT_DOUBLE_EQ(w.y, 100);
    EXPECT_EQ(w.text, "Add");
    EXPECT_EQ(w.colour, blue);
}

struct mouseCase {
    const char* where;
    int mx, my;
    bool over;
};

// GoogleTest uses this operator to print the parameter of a case; without it the output would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const mouseCase& c) {
    return out << c.where << " (" << c.mx << ", " << c.my << ")";
}

class MouseOverTest : public ::testing::TestWithParam<mouseCase> {
protected:
    // The cases write the mouse globals directly, so they are put back for whichever test runs
    // next.
    void TearDown() override { mouse_x = mouse_y = 0; }
};

// Both ends of each range count as over: x from 100 to 140 and y from 462 to 477. This is the same
// area that the window draws.
TEST_P(MouseOverTest, EveryEdgeBelongsToTheWindow) {
    const mouseCase c = GetParam();
    window w(0, 100, 462, 40, 15, makecol(0, 0, 255), nullptr, "Shop");
    mouse_x = c.mx;
    mouse_y = c.my;
    EXPECT_EQ(isMouseOver(w), c.over) << c.where << " (" << c.mx << ", " << c.my << ")";
}

// The misses lie exactly one pixel outside, so a comparison that is off by one on any side fails
// at least one case.
INSTANTIATE_TEST_SUITE_P(
    Edges, MouseOverTest,
    ::testing::Values(mouseCase{"top-left corner", 100, 462, true}, mouseCase{"top-right corner", 140, 462, true},
                      mouseCase{"bottom-left corner", 100, 477, true},
                      mouseCase{"bottom-right corner", 140, 477, true}, mouseCase{"top edge", 120, 462, true},
                      mouseCase{"bottom edge", 120, 477, true}, mouseCase{"left edge", 100, 470, true},
                      mouseCase{"right edge", 140, 470, true}, mouseCase{"middle", 120, 470, true},
                      mouseCase{"left of the left edge", 99, 470, false},
                      mouseCase{"right of the right edge", 141, 470, false},
                      mouseCase{"above the top edge", 120, 461, false},
                      mouseCase{"below the bottom edge", 120, 478, false},
                      mouseCase{"diagonally off the top-left", 99, 461, false},
                      mouseCase{"diagonally off the bottom-right", 141, 478, false}));

TEST(MouseOverFractionTest, FractionalEdgesAreComparedExactly) {
    window w(0, 100.5, 200.5, 10, 10, makecol(0, 0, 255), nullptr, "nothing");
    const struct {
        int mx, my;
        bool over;
    } cases[] = {{100, 205, false}, {101, 205, true}, {110, 205, true}, {111, 205, false},
                 {105, 200, false}, {105, 201, true}, {105, 210, true}, {105, 211, false}};
    for (const auto& c : cases) {
        mouse_x = c.mx;
        mouse_y = c.my;
        EXPECT_EQ(isMouseOver(w), c.over) << "(" << c.mx << ", " << c.my << ")";
    }
    // A plain TEST has no TearDown, so the mouse is put back by hand.
    mouse_x = mouse_y = 0;
}

}  // namespace
