// Cities, launch bases and turrets: their looks when intact or destroyed, and the
// turret's aim at the mouse.
#include <gtest/gtest.h>

#include "objectTestSupport.h"
#include "objects/building.h"
#include "objects/missleBase.h"
#include "objects/turret.h"

namespace {

// Fixture for the two classes that have an intact and a wrecked look. It owns the bitmaps, while
// the objects get plain pointers, so an object must not outlive its fixture.
template <typename T>
class wreckableTest : public ::testing::Test {
protected:
    // The colours are declared before the bitmaps because members are initialised in declaration
    // order and the bitmaps are filled with them.
    int intactColour = makecol(20, 220, 20);
    int wreckColour = makecol(120, 60, 0);
    // The wreck is smaller, so the size must come from the intact look.
    bitmapPtr intact = filledBitmap(24, 12, intactColour);
    bitmapPtr wreck = filledBitmap(16, 6, wreckColour);
};

using wreckables = ::testing::Types<building, missleBase>;
// Each typed test below runs once for building and once for missleBase, with TypeParam as the
// class. Fixture members need this-> there, because the base class depends on the template
// parameter.
TYPED_TEST_SUITE(wreckableTest, wreckables);

TYPED_TEST(wreckableTest, constructorTakesSizeFromTheIntactSprite) {
    TypeParam b(29, 40.5, 400.25, this->intact.get(), this->wreck.get());
    EXPECT_EQ(b.type, 29);
    EXPECT_EQ(b.x, 40.5);
    EXPECT_EQ(b.y, 400.25);
    EXPECT_EQ(b.sprite, this->intact.get());
    EXPECT_EQ(b.destroyedSprite, this->wreck.get());
    EXPECT_EQ(b.width, 24.0);
    EXPECT_EQ(b.height, 12.0);
    EXPECT_EQ(b.points, 0);
    EXPECT_TRUE(b.alive);
    EXPECT_TRUE(b.collidable);
    // Wrecking is only a matter of clearing alive. The size stays at 24 by 12 even though the
    // wreck's picture is 16 by 6.
    b.alive = false;
    b.update();
    EXPECT_EQ(b.width, 24.0) << "still the intact size while wrecked";
    EXPECT_EQ(b.x, 40.5);
}

// The look follows alive at each draw, so setting it back to true is all a repair needs.
TYPED_TEST(wreckableTest, drawsIntactWreckedAndRepairedLooksInPlace) {
    TypeParam b(9, 10.8, 5.3, this->intact.get(), this->wreck.get());
    bitmapPtr target = filledBitmap(64, 32, 0);
    struct step {
        bool alive;
        int colour, w, h;
    };
    for (const step s : {step{true, this->intactColour, 24, 12},
                         step{false, this->wreckColour, 16, 6},
                         step{true, this->intactColour, 24, 12}}) {
        b.alive = s.alive;
        // Without clearing, pixels of the larger intact picture would remain around the wreck and
        // spoil the count.
        clear_to_color(target.get(), 0);
        b.draw(target.get());
        EXPECT_EQ(getpixel(target.get(), 10, 5), s.colour) << s.alive;
        // The position 10.8, 5.3 is truncated to 10, 5, so the last pixel is at 33, 16 when intact
        // and at 25, 10 when wrecked. The count, 288 or 96, shows that nothing was drawn
        // elsewhere.
        EXPECT_EQ(getpixel(target.get(), 10 + s.w - 1, 5 + s.h - 1), s.colour);
        EXPECT_EQ(getpixel(target.get(), 9, 5), 0);
        EXPECT_EQ(countChanged(target.get(), 0), s.w * s.h);
    }
}

// Here destroy() neither deletes the object, as it does for a particle, nor clears alive.
TYPED_TEST(wreckableTest, destroyAndCommandChangeNothing) {
    TypeParam b(29, 1, 2, this->intact.get(), this->wreck.get());
    b.destroy();  // a stack object: deleting it would be caught
    b.command(0);
    b.update();
    EXPECT_TRUE(b.alive);
    EXPECT_EQ(b.x, 1.0);
    EXPECT_EQ(b.y, 2.0);
}

// Both looks are tried, since draw() picks a different pointer for each value of alive.
TYPED_TEST(wreckableTest, nullSpritesDrawNothing) {
    TypeParam b(29, 1, 2, nullptr, nullptr);
    EXPECT_EQ(b.width, 0.0);
    EXPECT_EQ(b.height, 0.0);
    bitmapPtr target = filledBitmap(16, 16, 0);
    b.draw(target.get());
    b.alive = false;
    b.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

class turretTest : public ::testing::Test {
protected:
    // mouse_x and mouse_y are Allegro globals that the tests overwrite, so they are reset to keep
    // one test's aim out of the next.
    void TearDown() override {
        mouse_x = 0;
        mouse_y = 0;
    }
    int gunColour = makecol(230, 230, 60);
    // Must stay below gunColour, which gunSprite() reads while the members are being initialised.
    bitmapPtr gun = gunSprite();

    // A 12 x 12 sprite with a 2-pixel vertical bar in the middle: pointing up.
    bitmapPtr gunSprite() {
        bitmapPtr b = filledBitmap(12, 12, maskColour());
        rectfill(b.get(), 5, 0, 6, 11, gunColour);
        return b;
    }
};

TEST_F(turretTest, constructorKeepsAngleAndTakesSizeFromTheSprite) {
    // Angles are 16.16 fixed point with 256 units to a turn, so 32 << 16 is an eighth of a turn.
    // The constructor keeps it as given and does not aim at the mouse.
    turret t(11, 100.5, 420.5, 32 << 16, gun.get());
    EXPECT_EQ(t.type, 11);
    EXPECT_EQ(t.x, 100.5);
    EXPECT_EQ(t.y, 420.5);
    EXPECT_EQ(t.angle, 32 << 16);
    EXPECT_EQ(t.sprite, gun.get());
    EXPECT_EQ(t.width, 12.0);
    EXPECT_EQ(t.height, 12.0);
    EXPECT_EQ(t.points, 0);
}

TEST_F(turretTest, aimsAtTheMouseFromItsTopLeftCorner) {
    struct c {
        const char* name;
        int mx, my;
        int units;
    };
    turret t(11, 100, 400, 0, gun.get());
    // Zero points up and the units grow clockwise: 64 right, 128 down, 192 left. The result stays
    // in 0 to 255, so left is 192 and not -64. A mouse exactly on the corner gives no direction
    // and yields 64. From the corner 100, 400 the point 106, 406 lies 6 right and 6 down, which is
    // 96; measured from the centre it would have no direction at all.
    for (const c k : {c{"levelRight", 300, 400, 64}, c{"straightAbove", 100, 10, 0},
                      c{"levelLeft", 0, 400, 192}, c{"below", 100, 470, 128},
                      c{"onTheCorner", 100, 400, 64}, c{"upRight", 150, 350, 32},
                      c{"upLeft", 50, 350, 224},
                      // the centre (106, 406) is not the reference point
                      c{"rightOfCentreBelowCorner", 106, 406, 96}}) {
        mouse_x = k.mx;
        mouse_y = k.my;
        t.update();
        EXPECT_EQ(t.angle, k.units * 65536) << k.name;
    }
}

TEST_F(turretTest, destroyedTurretKeepsAimingButIsNotDrawn) {
    turret t(11, 20, 20, 0, gun.get());
    bitmapPtr target = filledBitmap(64, 64, 0);
    t.alive = false;
    mouse_x = 600;
    mouse_y = 20;
    t.update();
    EXPECT_EQ(t.angle, 64 << 16);
    t.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);

    // No update runs between the repair and the drawing, so the picture depends on the angle found
    // while the turret was destroyed.
    t.alive = true;  // repaired: drawn pointing at the mouse at once
    t.draw(target.get());
    // A quarter turn lays the bar across rows 25 and 26. The two empty pixels checked below belong
    // to the upright bar, so an unrotated sprite would fail.
    EXPECT_EQ(getpixel(target.get(), 22, 25), gunColour) << "horizontal bar";
    EXPECT_EQ(getpixel(target.get(), 30, 25), gunColour);
    EXPECT_EQ(getpixel(target.get(), 25, 21), 0);
    EXPECT_EQ(getpixel(target.get(), 25, 30), 0);
}

// The position 20.9, 10.9 is truncated to 20, 10, so the bar covers columns 25 and 26 and rows 10
// to 21, 24 pixels in all.
TEST_F(turretTest, drawsUprightAtTruncatedPositionWithAngleZero) {
    turret t(11, 20.9, 10.9, 0, gun.get());
    bitmapPtr target = filledBitmap(64, 64, 0);
    t.draw(target.get());
    EXPECT_EQ(getpixel(target.get(), 25, 10), gunColour);
    EXPECT_EQ(getpixel(target.get(), 26, 21), gunColour);
    EXPECT_EQ(getpixel(target.get(), 20, 15), 0) << "mask pixels are skipped";
    EXPECT_EQ(countChanged(target.get(), 0), 2 * 12);
}

TEST_F(turretTest, nullSpriteDrawsNothing) {
    turret t(11, 5, 5, 0, nullptr);
    EXPECT_EQ(t.width, 0.0);
    bitmapPtr target = filledBitmap(16, 16, 0);
    t.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

}  // namespace
