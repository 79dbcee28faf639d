// Mouse buttons become clicks when they go down, once per press, each button on its own;
// with no keyboard installed there are no keys to read.
#include "uiInput.h"
#include "uiTestSupport.h"

namespace {

TEST(uiInputClicks, comeFromButtonsGoingDown) {
    struct step {
        int buttons;
        std::vector<int> clicked;  // the button bits of the clicks this look gives
    };
    struct { const char* what; std::vector<step> steps; } cases[] = {
        {"a press", {{0, {}}, {1, {1}}, {0, {}}}},
        {"held clicks once", {{1, {1}}, {1, {}}, {1, {}}, {0, {}}, {1, {1}}}},
        {"right and middle", {{2, {2}}, {6, {4}}, {4, {}}, {0, {}}}},
        {"two at once", {{3, {1, 2}}, {0, {}}}},
        {"one released, the other pressed", {{1, {1}}, {2, {2}}}},
    };
    for (const auto& c : cases) {
        uiInput input;
        int look = 0;
        for (const step& s : c.steps) {
            std::vector<int> got;
            for (const uiEvent& e : input.clicks(100 + look, 200, s.buttons)) {
                EXPECT_EQ(e.type, uiEvent::kind::click);
                EXPECT_EQ(e.x, 100 + look);
                EXPECT_EQ(e.y, 200);
                got.push_back(e.button);
            }
            EXPECT_EQ(got, s.clicked) << c.what << ", look " << look;
            ++look;
        }
    }
}

TEST(uiInputClicks, aButtonHeldWhenAScreenOpensDoesNotClick) {
    uiInput input;
    input.reset(1);
    EXPECT_TRUE(input.clicks(5, 5, 1).empty());
    EXPECT_EQ(input.clicks(5, 5, 0).size(), 0u);
    EXPECT_EQ(input.clicks(5, 5, 1).size(), 1u);
}

TEST(uiInputKeys, noneWithoutAKeyboard) {
    ASSERT_EQ(keyboard_driver, nullptr) << "these tests run without a keyboard";
    EXPECT_TRUE(uiInput::keys().empty());
}

}  // namespace
