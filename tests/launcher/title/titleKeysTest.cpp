// The title and the how-to pages walked without a mouse: Down past the options reaches the
// row of buttons, Left/Right choose one, Enter presses it; the chosen button is lit for the
// keys and a pad, and each screen says the keys of the device in use.
#include <algorithm>

#include "howToPlay.h"
#include "keyHints.h"
#include "optionTables.h"
#include "screenChecks.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

const uiEvent up = uiEvent::keyPress(KEY_UP), down = uiEvent::keyPress(KEY_DOWN);
const uiEvent left = uiEvent::keyPress(KEY_LEFT), right = uiEvent::keyPress(KEY_RIGHT);
// Enter carries its character as well as its key code, as a real key press does.
const uiEvent enter = uiEvent::keyPress(KEY_ENTER, '\r');

// Only the pointer to the options is kept, so the caller's table must outlive the screen. Null
// stands for a game without options.
gameCard card(gameOption* options, bool howTo) {
    gameCard c;
    c.name = "Korvath";
    c.version = "1.0";
    c.description = "Fourteen cities stand between two launch bases.";
    c.options = options;
    c.howTo = howTo;
    return c;
}

std::vector<uiEvent> times(int n, const uiEvent& e) { return std::vector<uiEvent>(static_cast<std::size_t>(n), e); }
// Lets a case spell its walk as a sum: times(3, down) + times(1, right) is four events in that
// order. The left side is taken by value, so it can be extended and returned without touching the
// caller's vector.
std::vector<uiEvent> operator+(std::vector<uiEvent> a, const std::vector<uiEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One walk from a new title screen: the events, the focus they should end on and what Enter then
// returns. The what text also names the test case.
struct buttonCase {
    const char* what;
    bool howTo;
    std::vector<uiEvent> events;  // before the Enter that presses
    const char* focus;
    uiAction pressed;
};

class titleButtons : public ::testing::TestWithParam<buttonCase> {};

// Each step of the walk must return none, so only the final Enter may act. The option values are
// checked after that Enter, which covers both the walk and the press.
TEST_P(titleButtons, theArrowsReachEveryButtonAndEnterPressesIt) {
    std::vector<gameOption> table = sampleOptions();  // three options
    titleScreen screen({card(table.data(), GetParam().howTo)});
    for (const uiEvent& e : GetParam().events) EXPECT_EQ(screen.handle(e), uiAction::none);
    EXPECT_EQ(screen.focus(), GetParam().focus);
    EXPECT_EQ(screen.handle(enter), GetParam().pressed);
    EXPECT_EQ((std::vector<int>{table[0].current, table[1].current, table[2].current}), (std::vector<int>{10, 2, 2}))
        << "walking the buttons changes no option";
}

// Three Downs pass the three options and land on Play. From there the row runs play, scores, quit,
// howto if the game has a page, controls, keeppointer, flashing. So controls is three Rights away
// without a page and four with one. Both ends stop rather than wrap: nine Rights still end on
// flashing, the sixth button there. Going Up forgets the place in the row, so the next Down starts
// on Play again.
INSTANTIATE_TEST_SUITE_P(
    cases, titleButtons,
    ::testing::Values(
        buttonCase{"Enter on an option plays", false, {}, "option Particles", uiAction::play},
        buttonCase{"the row starts on Play", false, times(3, down), "play", uiAction::play},
        buttonCase{"High scores", false, times(3, down) + times(1, right), "scores", uiAction::scores},
        buttonCase{"Quit", false, times(3, down) + times(2, right), "quit", uiAction::quit},
        buttonCase{"no How to play without a page", false, times(3, down) + times(3, right), "controls",
                   uiAction::controls},
        buttonCase{"the Controls page after How to play", true, times(3, down) + times(4, right), "controls",
                   uiAction::controls},
        buttonCase{"the pointer kept in the window", true, times(3, down) + times(5, right), "keeppointer",
                   uiAction::launcherChoice},
        buttonCase{"Right at the end of the row stays on Reduce flashing", false,
                   times(3, down) + times(9, right), "flashing", uiAction::launcherChoice},
        buttonCase{"How to play with a page", true, times(3, down) + times(3, right), "howto", uiAction::howTo},
        buttonCase{"Left at Play stays", true, times(3, down) + times(2, left), "play", uiAction::play},
        buttonCase{"Down on the row stays", true, times(3, down) + times(1, right) + times(4, down), "scores",
                   uiAction::scores},
        buttonCase{"Up leaves the row for the last option", false, times(3, down) + times(1, right) + times(1, up),
                   "option Bonus", uiAction::play},
        buttonCase{"back on the row it starts on Play again", false,
                   times(3, down) + times(2, right) + times(1, up) + times(1, down), "play", uiAction::play}),
    caseNamedByWhat());

// A pad has no K or R: Enter on the launcher's two choices turns them, as a click does.
TEST(titleLauncherChoices, enterTurnsTheChosenOne) {
    // With no options the focus starts on Play, and with no how-to page four Rights pass scores,
    // quit and controls to reach keeppointer.
    titleScreen screen({card(nullptr, false)});
    for (int i = 0; i < 4; ++i) screen.handle(right);
    ASSERT_EQ(screen.focus(), "keeppointer");
    // The screen flips its own flag while handling Enter, and the returned action only tells the
    // caller that a choice changed. Each flag is checked beside the other, so turning one must
    // leave the other alone.
    EXPECT_EQ(screen.handle(enter), uiAction::launcherChoice);
    EXPECT_TRUE(screen.keepPointer);
    EXPECT_FALSE(screen.reduceFlashing);
    screen.handle(right);
    EXPECT_EQ(screen.handle(enter), uiAction::launcherChoice);
    EXPECT_TRUE(screen.reduceFlashing);
    EXPECT_EQ(screen.handle(enter), uiAction::launcherChoice);
    EXPECT_FALSE(screen.reduceFlashing) << "Enter again turns it back";
    EXPECT_TRUE(screen.keepPointer);
}

// Without options there is no list to walk through, so the first Right already moves along the row
// from Play to High scores.
TEST(titleButtonsWithoutOptions, areChosenAtOnce) {
    titleScreen screen({card(nullptr, true)});
    EXPECT_TRUE(screen.onButtons());
    EXPECT_EQ(screen.focus(), "play");
    screen.handle(up);
    EXPECT_EQ(screen.focus(), "play") << "there are no options to go up to";
    screen.handle(right);
    EXPECT_EQ(screen.handle(enter), uiAction::scores);
}

// Moving from the last option to the buttons must not scroll the list. The lines in view are noted
// on the last option, then compared after one more Down.
TEST(titleButtonsRow, leavesTheOptionsInViewAsAtTheirLastLine) {
    std::vector<gameOption> few = sampleOptions();
    std::vector<gameOption> many;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    for (const char* n : names) many.push_back({n, n, "x|y", 0});
    // The card passes a bare pointer with no length, so the table needs this end record. It must
    // be added before many.data() is taken below, because growing the vector could move its
    // storage.
    many.push_back({nullptr, nullptr, nullptr, 0});
    for (gameOption* options : {few.data(), many.data()}) {
        titleScreen screen({card(options, false)});
        // Three options give last = 2 and two Downs; twelve give last = 11 and eleven Downs.
        // Either way the choice rests on the last option, one Down short of the buttons.
        int last = screen.optionCount() - 1;
        for (int i = 0; i < last; ++i) screen.handle(down);
        std::vector<int> shown;
        // A row of zero width is an option scrolled out of view.
        for (int line = 0; line <= last; ++line)
            if (screen.optionRow(line).w > 0) shown.push_back(line);
        screen.handle(down);
        ASSERT_TRUE(screen.onButtons());
        for (int line = 0; line <= last; ++line)
            EXPECT_EQ(screen.optionRow(line).w > 0, std::find(shown.begin(), shown.end(), line) != shown.end())
                << "line " << line << " of " << last + 1;
    }
}

// Pure red is the sign of a lit button in these tests, so the other parts of a button must not use
// exactly that colour.
int redIn(BITMAP* frame, const uiRect& area) { return countColour(frame, area.x, area.y, area.w, area.h, makecol(255, 0, 0)); }

TEST(titleButtonsDrawing, theChosenButtonIsLitForTheKeysAndAPadOnly) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data(), true)});
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    // Listed in the order Right visits them, so after i Rights from Play the lit button should be
    // number i.
    uiRect buttons[] = {screen.playButton(), screen.scoresButton(), screen.quitButton(), screen.howToButton()};
    auto lit = [&](inputDevice device) {
        // Clearing first removes red left by the previous draw. The pointer at -1, -1 is over no
        // button, so any red comes from the keyboard or pad focus alone.
        clear_to_color(frame, makecol(0, 0, 0));
        screen.draw(frame, -1, -1, device);
        std::vector<int> which;
        for (int i = 0; i < 4; ++i)
            if (redIn(frame, buttons[i]) > 0) which.push_back(i);
        return which;
    };
    EXPECT_EQ(lit(inputDevice::keyboard), std::vector<int>{}) << "on an option no button is lit";
    for (const uiEvent& e : times(3, down)) screen.handle(e);
    // Each pass checks one button under all three devices before Right moves on, and comparing
    // whole lists also proves that no second button among the four is lit.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lit(inputDevice::keyboard), std::vector<int>{i});
        EXPECT_EQ(lit(inputDevice::gamepad), std::vector<int>{i});
        EXPECT_EQ(lit(inputDevice::mouse), std::vector<int>{}) << "the mouse lights what it is over";
        screen.handle(right);
    }
    destroy_bitmap(frame);
}

TEST(titleHints, sayTheKeysOfTheDeviceInUse) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data(), true)});
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    // False has to come first: the second pass walks the same screen down to the buttons, and
    // nothing brings it back to the options.
    for (bool onButtons : {false, true}) {
        if (onButtons)
            for (const uiEvent& e : times(3, down)) screen.handle(e);
        for (inputDevice device : {inputDevice::keyboard, inputDevice::gamepad, inputDevice::mouse}) {
            std::string hint = keyHints::title(device, true, false, onButtons);
            EXPECT_EQ(screen.keyHint(device), hint);
            ASSERT_FALSE(hint.empty());
            // Characters are 8 pixels wide, so a hint of up to 80 of them fits the 640-pixel
            // screen.
            EXPECT_LE(hint.size() * 8, 640u) << hint;
            clear_to_color(frame, makecol(0, 0, 0));
            screen.draw(frame, -1, -1, device);
            EXPECT_TRUE(textAt(frame, uiRect(0, screen.keyHintY(), 640, 8), hint, 320, screen.keyHintY(),
                               makecol(255, 255, 255)))
                << hint;
        }
    }
    // The loop takes its expected words from keyHints, so it would also pass if every device got
    // the same hint. This rules that out for the keyboard and the pad.
    EXPECT_NE(screen.keyHint(inputDevice::keyboard), screen.keyHint(inputDevice::gamepad));
    destroy_bitmap(frame);
}

TEST(howToPlayKeys, theButtonEnterPressesIsLitAndTheHintFollowsThePage) {
    howToPlay page;
    // The pages are parsed straight into the object, so the test needs neither a game folder nor a
    // datafile.
    ASSERT_TRUE(howToPlay::parse("== A\n- | a\n== B\n- | b\n", page.pages));
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    struct { const char* what; inputDevice device; bool nextLit; } firstPage[] = {
        {"keys", inputDevice::keyboard, true}, {"pad", inputDevice::gamepad, true}, {"mouse", inputDevice::mouse, false}};
    // The loop counts pages from 0 while focus names them from 1. Enter presses Next on the first
    // page and the title button on the last, so exactly one of the two is lit for keys and pad,
    // and neither for the mouse.
    for (int shown = 0; shown < 2; ++shown) {
        bool last = shown == 1;
        EXPECT_EQ(page.focus(), last ? "page 2 title" : "page 1 next");
        for (const auto& c : firstPage) {
            clear_to_color(frame, makecol(0, 0, 0));
            page.draw(frame, -1, -1, c.device);
            EXPECT_EQ(redIn(frame, page.nextButton()) > 0, c.nextLit && !last) << c.what << " page " << shown;
            EXPECT_EQ(redIn(frame, page.backButton()) > 0, c.device != inputDevice::mouse && last) << c.what;
            std::string hint = keyHints::howTo(c.device, last);
            // A device may have no hint on this page; then there is no text to look for, and the
            // button checks above have already run.
            if (hint.empty()) continue;
            EXPECT_TRUE(textAt(frame, uiRect(20, page.keyHintY(), 600, 8), hint, 320, page.keyHintY(),
                               makecol(170, 170, 170)))
                << hint;
        }
        // Enter comes last because it turns the page for the next pass. On the second page it
        // returns title instead, which matches the button that was lit.
        EXPECT_EQ(page.handle(enter), last ? uiAction::title : uiAction::none);
    }
    destroy_bitmap(frame);
}

}  // namespace
