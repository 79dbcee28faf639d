// The pointer's pace: a held key starts slowly and crosses the sky in well under a second,
// fine aim creeps, a stick moves nothing in its dead zone and more the further it is pushed;
// the keys the player bound move it, and the ones they replaced no longer do.
#include <allegro.h>
#include <gtest/gtest.h>

#include <set>

#include "controlBindings.h"
#include "keyboardControls.h"
#include "pointerMotion.h"

namespace {

TEST(pointerMotion, aHeldKeyStartsSlowAndCrossesTheSkyInWellUnderASecond) {
    pointerMotion motion;
    double x = 0, stepX = 0, stepY = 0;
    motion.step(1, 0, 0, 0, false, stepX, stepY);
    EXPECT_DOUBLE_EQ(stepX, pointerMotion::startSpeed);
    EXPECT_DOUBLE_EQ(stepY, 0.0);
    x += stepX;
    int updates = 1;
    while (x < 640) {
        motion.step(1, 0, 0, 0, false, stepX, stepY);
        EXPECT_LE(stepX, pointerMotion::topSpeed);
        x += stepX;
        ++updates;
    }
    EXPECT_LT(updates, 45);  // 0.75 s at 60 updates a second
    // Let go, it starts slowly again.
    motion.step(0, 0, 0, 0, false, stepX, stepY);
    EXPECT_DOUBLE_EQ(stepX, 0.0);
    motion.step(-1, 1, 0, 0, false, stepX, stepY);
    EXPECT_DOUBLE_EQ(stepX, -pointerMotion::startSpeed);
    EXPECT_DOUBLE_EQ(stepY, pointerMotion::startSpeed);
}

TEST(pointerMotion, fineAimCreepsWhateverPushes) {
    pointerMotion motion;
    double stepX = 0, stepY = 0;
    for (int i = 0; i < 100; ++i) motion.step(1, 0, 0, 0, true, stepX, stepY);
    EXPECT_DOUBLE_EQ(stepX, pointerMotion::fineSpeed);
    motion.step(0, 0, 0, -1.0, true, stepX, stepY);
    EXPECT_DOUBLE_EQ(stepY, -pointerMotion::fineSpeed);
}

TEST(pointerMotion, aStickMovesNothingInItsDeadZoneAndMoreTheFurtherItIsPushed) {
    struct reading {
        int position;
        double push;
    };
    const reading cases[] = {{0, 0.0}, {20, 0.0}, {-32, 0.0}, {128, 1.0}, {-128, -1.0}, {80, 0.5}, {127, 95.0 / 96}};
    for (const reading& c : cases) EXPECT_DOUBLE_EQ(pointerMotion::stickPush(c.position), c.push) << c.position;
    pointerMotion motion;
    double last = 0, stepX = 0, stepY = 0;
    for (int position = 40; position <= 128; position += 8) {
        motion.step(0, 0, pointerMotion::stickPush(position), 0, false, stepX, stepY);
        EXPECT_GT(stepX, last) << position;
        last = stepX;
    }
    EXPECT_DOUBLE_EQ(last, pointerMotion::topSpeed);
}

TEST(keyboardControls, theBoundKeysMoveAndFireAndTheReplacedOnesNoLonger) {
    controlBindings bindings;
    std::string word;
    ASSERT_EQ(bindings.assign(controlBindings::fireLeft, KEY_Q, word), controlBindings::outcome::taken);
    ASSERT_EQ(bindings.assign(controlBindings::left2, KEY_J, word), controlBindings::outcome::taken);
    struct held {
        std::set<int> keys;
        int x, y;
        bool fine;
        int buttons;
    };
    const held cases[] = {
        {{}, 0, 0, false, 0},
        {{KEY_RIGHT}, 1, 0, false, 0},
        {{KEY_D, KEY_W}, 1, -1, false, 0},
        {{KEY_LEFT, KEY_RIGHT}, 0, 0, false, 0},
        {{KEY_J}, -1, 0, false, 0},
        {{KEY_A}, 0, 0, false, 0},  // left2 was A
        {{KEY_S, KEY_LSHIFT}, 0, 1, true, 0},
        {{KEY_Q}, 0, 0, false, 1},
        {{KEY_Z}, 0, 0, false, 0},  // fireLeft was Z
        {{KEY_X, KEY_C}, 0, 0, false, 6},
    };
    for (const held& c : cases) {
        auto r = keyboardControls::read(bindings, [&](int code) { return c.keys.count(code) > 0; });
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.fine, c.fine);
        EXPECT_EQ(r.buttons, c.buttons);
    }
}

}  // namespace
