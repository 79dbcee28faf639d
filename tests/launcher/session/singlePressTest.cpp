// A switching key acts once for each time it goes down: not again for the keyboard's repeats
// of a held key, and not less when it is let go and pressed again between two frames.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "singlePress.h"

namespace {

// What Allegro's keyboard driver does, in its order: key[] set, the low-level callback told,
// then the press put in the buffer; a repeat is a press again with no release between.
class keyboardDriver {
public:
    void down(int code) {
        key[code] = -1;
        if (keyboard_lowlevel_callback) keyboard_lowlevel_callback(code);
        buffered.push_back(uiEvent::keyPress(code));
    }
    void up(int code) {
        key[code] = 0;
        if (keyboard_lowlevel_callback) keyboard_lowlevel_callback(code | 0x80);
    }
    // One frame of the session: `ops` happen before it ('d' down, 'r' a repeat, 'u' up),
    // then it looks at the keys; answers how many of the buffered presses acted.
    int frame(singlePress& presses, int code, const std::string& ops) {
        for (char op : ops) op == 'u' ? up(code) : down(code);
        presses.watch();
        int acted = 0;
        for (const uiEvent& press : buffered) acted += presses.acts(press);
        buffered.clear();
        return acted;
    }

private:
    std::vector<uiEvent> buffered;
};

struct pressCase {
    const char* what;
    int code;
    std::vector<std::string> frames;  // what happens before each frame
    std::vector<int> acting;          // how many presses act in each
};

class singlePressCases : public ::testing::TestWithParam<pressCase> {};

TEST_P(singlePressCases, ActOncePerPress) {
    const pressCase& c = GetParam();
    singlePress presses;
    presses.watch();
    keyboardDriver keyboard;
    for (std::size_t i = 0; i < c.frames.size(); ++i)
        EXPECT_EQ(keyboard.frame(presses, c.code, c.frames[i]), c.acting[i]) << "frame " << i << ": " << c.frames[i];
    key[c.code] = 0;
}

INSTANTIATE_TEST_SUITE_P(
    singlePress, singlePressCases,
    ::testing::Values(
        pressCase{"aHeldKeyActsOnce", KEY_P, {"d", "rr", "r", "u", "d", "u"}, {1, 0, 0, 0, 1, 0}},
        pressCase{"letGoAndPressedAgainWithinAFrame", KEY_ESC, {"d", "ud", "udud", "u"}, {1, 1, 2, 0}},
        pressCase{"tapsShorterThanAFrame", KEY_ENTER, {"du", "dudu", "", "du"}, {1, 2, 0, 1}},
        pressCase{"anAnswerTypedTwice", KEY_Y, {"d", "udr", "u"}, {1, 1, 0}},
        pressCase{"aLetterRepeatsAsTyped", KEY_A, {"d", "rr", "ud"}, {1, 2, 1}}),
    [](const ::testing::TestParamInfo<pressCase>& info) { return std::string(info.param.what); });

// A screen that had the low-level callback for itself (a recording watched in the window)
// gives it back: a key held then is not pressed again, a key let go then counts anew.
TEST(singlePressTest, TakesTheCallbackBackAfterAnotherScreen) {
    singlePress presses;
    presses.watch();
    keyboardDriver keyboard;
    EXPECT_EQ(keyboard.frame(presses, KEY_ESC, "d"), 1);
    keyboard_lowlevel_callback = nullptr;
    EXPECT_EQ(keyboard.frame(presses, KEY_ESC, "r"), 0) << "a repeat of the key held through the other screen";
    EXPECT_EQ(keyboard.frame(presses, KEY_ESC, "ud"), 1);
    key[KEY_ESC] = 0;
}

}  // namespace
