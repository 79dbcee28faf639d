// The game in base mode, entered through the "Shop" button as a player gets there, for the
// shop's tests: buying, repairs and the overlay.
#ifndef KORVATH_TEST_SHOPFIXTURE_H
#define KORVATH_TEST_SHOPFIXTURE_H

#include <gtest/gtest.h>

#include "fixtures/playHelpers.h"

namespace playTest {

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

    static int grey() { return makecol(150, 150, 150); }
    static int blue() { return makecol(0, 0, 255); }
};

}  // namespace playTest

#endif
