// The panels around a game walked without a mouse: the arrows move a visible choice, Enter
// takes it, Esc goes back, and the name is written the arcade way.
#include <functional>

#include "gameOverPanel.h"
#include "nameEntry.h"
#include "pausePanel.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "screenChecks.h"
#include "uiTestSupport.h"

namespace {

// The arrow events are built from a key code alone, while Enter and Esc also hand over a
// character, '\r' and 27. A panel therefore has to know the arrows by their key code.
const uiEvent up = uiEvent::keyPress(KEY_UP), down = uiEvent::keyPress(KEY_DOWN);
const uiEvent left = uiEvent::keyPress(KEY_LEFT), right = uiEvent::keyPress(KEY_RIGHT);
const uiEvent enter = uiEvent::keyPress(KEY_ENTER, '\r'), escape = uiEvent::keyPress(KEY_ESC, 27);

// Hands each event to the panel; the answer to the last one.
template <class Panel>
uiAction walk(Panel& panel, const std::vector<uiEvent>& events) {
    // An empty walk answers none. Each answer overwrites the one before, so a walk that is
    // answered too early goes unnoticed here unless its last answer differs too.
    uiAction last = uiAction::none;
    for (const uiEvent& e : events) last = panel.handle(e);
    return last;
}

// One walk over a fresh panel: the events in order, and the answer wanted to the final one only.
// The text in what names the case when it fails.
struct walkCase {
    const char* what;
    std::vector<uiEvent> events;
    uiAction last;
};

TEST(keyboardWalk, pauseGoesOnOrAsksToQuit) {
    // The choice starts on Go on, with Quit to its right. {right, right, enter} must still quit,
    // so Right stops at the end of the row instead of wrapping back to Go on. P and Esc answer by
    // themselves, whichever button is chosen.
    walkCase cases[] = {
        {"Enter goes on at first", {enter}, uiAction::resume},
        {"Right chooses Quit", {right, enter}, uiAction::quit},
        {"Left back to Go on", {right, left, enter}, uiAction::resume},
        {"Down and Up go to the other", {down, enter}, uiAction::quit},
        {"and back", {down, up, enter}, uiAction::resume},
        {"Right stays on Quit", {right, right, enter}, uiAction::quit},
        {"arrows alone do nothing", {right, left, up}, uiAction::none},
        {"P goes on with Quit chosen", {right, uiEvent::keyPress(KEY_P, 'p')}, uiAction::resume},
        {"Esc asks with Go on chosen", {escape}, uiAction::quit},
    };
    for (const walkCase& c : cases) {
        // The panel keeps its choice between events, so each case gets a new one; a shared panel
        // would start the next case wherever the last walk ended.
        pausePanel panel;
        EXPECT_EQ(walk(panel, c.events), c.last) << c.what;
    }
    pausePanel panel;
    // Right leaves Quit chosen, so without the reset the Enter below would answer quit.
    walk(panel, {right});
    panel.reset();
    EXPECT_EQ(panel.handle(enter), uiAction::resume) << "paused again, the choice is Go on";
    // Go on is still the choice here, so this shows that a click answers for the button under it
    // and not for the one chosen by keys.
    uiRect quit = panel.quitButton();
    EXPECT_EQ(panel.handle(uiEvent::mouseClick(quit.x + 2, quit.y + 2)), uiAction::quit) << "a click on Quit";
}

TEST(keyboardWalk, theQuitQuestionStartsOnNo) {
    // Yes lies to the left of No. Up from No reaches Yes and two Downs come back to No, so the
    // vertical arrows switch between the two instead of stopping at an end. Esc means No here,
    // whereas on the pause panel it asks to quit.
    walkCase cases[] = {
        {"Enter at first is No", {enter}, uiAction::resume},
        {"Left is Yes", {left, enter}, uiAction::quit},
        {"Right is No", {left, right, enter}, uiAction::resume},
        {"Up goes to the other", {up, enter}, uiAction::quit},
        {"Down twice comes back", {down, down, enter}, uiAction::resume},
        {"Esc is No even on Yes", {left, escape}, uiAction::resume},
        {"Y still quits", {uiEvent::keyPress(KEY_Y, 'y')}, uiAction::quit},
        {"choosing alone never quits", {left, up, down, left}, uiAction::none},
    };
    for (const walkCase& c : cases) {
        quitQuestion question;
        EXPECT_EQ(walk(question, c.events), c.last) << c.what;
    }
    // Left puts the choice on Yes, which a reset must undo: a question asked a second time must
    // not open with Yes under Enter.
    quitQuestion question;
    walk(question, {left});
    question.reset();
    EXPECT_FALSE(question.yesChosen()) << "asked again, No is chosen";
}

TEST(keyboardWalk, gameOverPlaysAgainOrGoesToTheTitle) {
    std::vector<scoreEntry> entries = {{900, "Ada", "2026-12-17T09:33:20Z"}};
    // Play again is chosen first and Title lies to its right. Esc goes to the title without regard
    // to the choice.
    walkCase cases[] = {
        {"Enter plays again at first", {enter}, uiAction::playAgain},
        {"Right is Title", {right, enter}, uiAction::title},
        {"Left is Play again", {right, left, enter}, uiAction::playAgain},
        {"Down goes to the other", {down, enter}, uiAction::title},
        {"Esc is the title", {escape}, uiAction::title},
        {"choosing alone does nothing", {right, up}, uiAction::none},
    };
    for (const walkCase& c : cases) {
        gameOverPanel panel(500, entries);
        EXPECT_EQ(walk(panel, c.events), c.last) << c.what;
    }
    // While the panel is asking it must ignore keys altogether, not just withhold its answers. Had
    // Right been remembered during that time, the Enter after setAsking(false) would give title
    // instead of playAgain.
    gameOverPanel panel(500, entries);
    panel.setAsking(true);
    EXPECT_EQ(walk(panel, {right, enter}), uiAction::none) << "the name entry has the keys";
    panel.setAsking(false);
    EXPECT_EQ(panel.handle(enter), uiAction::playAgain) << "its choice was not moved meanwhile";
}

// The entry opens with initial, takes the events, and must end with this text and cursor. The
// cursor counts places from 0 and may stand one past the last letter, as 12 does for a full name
// of twelve.
struct arcadeCase {
    const char* what;
    const char* initial;
    std::vector<uiEvent> events;
    std::string text;
    int cursor;
};

// The cast matches the vector's size type. A negative n would turn into a huge count, so n must be
// 0 or more.
std::vector<uiEvent> times(int n, const uiEvent& e) { return std::vector<uiEvent>(static_cast<std::size_t>(n), e); }
// The left side is taken by value, so joining walks leaves the originals as they were. Chains such
// as times(1, up) + times(1, right) read in the order the keys are pressed.
std::vector<uiEvent> operator+(std::vector<uiEvent> a, const std::vector<uiEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Every character is sent with the key code KEY_A, so the entry can only get the right letter from
// the character itself.
uiEvent typed(char c) { return uiEvent::keyPress(KEY_A, c); }

// Holds no state of its own; it only ties the table of cases to the test body below.
class arcadeNames : public ::testing::TestWithParam<arcadeCase> {};

// Each event on the way must answer none, not just the last, so Enter and Esc have no place in
// this table; they are tested on their own further down.
TEST_P(arcadeNames, areWrittenWithTheArrows) {
    nameEntry entry(0, GetParam().initial);
    for (const uiEvent& e : GetParam().events) EXPECT_EQ(entry.handle(e), uiAction::none);
    EXPECT_EQ(entry.text(), GetParam().text);
    EXPECT_EQ(entry.cursor(), GetParam().cursor);
    EXPECT_LE(entry.text().size(), static_cast<std::size_t>(scoreEntry::nameLength));
}

// The letters form a ring: A to Z, then the digits from 0, with '.' and '-' at the end. Up on an
// empty place gives A, so 26 presses reach Z and the 27th gives 0. Down on an empty place gives
// '-', and so does Down from A. For "ACE", one, three and five Ups are pressed with a Right
// between them, which leaves the cursor on place 2. An unlisted sign such as '+' becomes A itself,
// not the letter after it.
INSTANTIATE_TEST_SUITE_P(
    cases, arcadeNames,
    ::testing::Values(
        arcadeCase{"Up starts a place at A", "", {up}, "A", 0},
        arcadeCase{"Down starts it at the last letter", "", {down}, "-", 0},
        arcadeCase{"Up goes through the letters", "", times(3, up), "C", 0},
        arcadeCase{"Down from A wraps round", "", {up, down}, "-", 0},
        arcadeCase{"and goes on down", "", {up, down, down}, ".", 0},
        arcadeCase{"past Z come the digits", "", times(27, up), "0", 0},
        arcadeCase{"Right goes to the next place", "", std::vector<uiEvent>{up, right, up, up}, "AB", 1},
        arcadeCase{"ACE", "", times(1, up) + times(1, right) + times(3, up) + times(1, right) + times(5, up), "ACE", 2},
        arcadeCase{"Right past the name does not go on", "", std::vector<uiEvent>{up, right, right, right}, "A", 1},
        arcadeCase{"Right on nothing stays", "", std::vector<uiEvent>{right}, "", 0},
        arcadeCase{"Left goes back and Up changes that letter", "", std::vector<uiEvent>{up, right, up, left, up},
                   "BA", 0},
        arcadeCase{"Left at the first place stays", "", std::vector<uiEvent>{left, left, up}, "A", 0},
        arcadeCase{"the last name is edited the same way", "Bob", std::vector<uiEvent>{left, left, left, down}, "Aob", 0},
        arcadeCase{"a small letter goes on from its capital", "bob", std::vector<uiEvent>{left, up}, "boC", 2},
        arcadeCase{"a sign not in the list goes on from A", "a+", std::vector<uiEvent>{left, up}, "aA", 1},
        arcadeCase{"typing over a place gone back to", "Bob", std::vector<uiEvent>{left, left, typed('u')}, "Bub", 2},
        arcadeCase{"typing after arrows", "", std::vector<uiEvent>{up, right, typed('d'), typed('a')}, "Ada", 3},
        arcadeCase{"Backspace takes the letter before the place", "Ada",
                   std::vector<uiEvent>{left, uiEvent::keyPress(KEY_BACKSPACE, 8)}, "Aa", 1},
        arcadeCase{"twelve places at most", "",
                   [] {
                       // Fourteen rounds are two more than there are places. Eleven rounds write
                       // eleven A's and bring the cursor to place 11. The twelfth writes A there
                       // and its Right has nowhere to go, so the last two rounds turn that A into
                       // B and then C.
                       std::vector<uiEvent> letters;
                       for (int i = 0; i < 14; ++i) letters = letters + std::vector<uiEvent>{up, right};
                       return letters;
                   }(),
                   std::string(11, 'A') + "C", 11},
        arcadeCase{"a full name takes no more", "abcdefghijkl", std::vector<uiEvent>{up, right, down}, "abcdefghijkl", 12},
        arcadeCase{"the last place of a full name", "abcdefghijkl", std::vector<uiEvent>{left, up, right, up},
                   "abcdefghijkN", 11}),
    caseNamedByWhat());

TEST(arcadeNameEnds, enterKeepsWhatTheArrowsWroteAndEscSkips) {
    // Up writes A, Right moves on, and three Ups on the empty second place pass A and B to reach
    // C. Enter must then keep exactly "AC".
    nameEntry kept(3);
    EXPECT_EQ(walk(kept, times(1, up) + times(1, right) + times(3, up) + std::vector<uiEvent>{enter}), uiAction::keep);
    EXPECT_EQ(kept.text(), "AC");
    // Up changes the entry before Esc is pressed, and the answer must still be skip. What the text
    // holds afterwards is not checked.
    nameEntry skipped(3, "Bob");
    EXPECT_EQ(walk(skipped, {up, escape}), uiAction::skip);
}

// The red frame of a chosen button, counted inside the button.
int redIn(BITMAP* frame, const uiRect& area) { return countColour(frame, area.x, area.y, area.w, area.h, makecol(255, 0, 0)); }

// The button that should carry the red frame and the one that must not. The rectangles are copies
// taken when the table is built, while draw runs later, once for each device tried.
struct chosenCase {
    const char* what;
    std::function<void(BITMAP*, inputDevice)> draw;
    uiRect chosen, other;
};

TEST(keyboardWalkDrawing, theChosenButtonIsFramedRedForTheKeysAndAPadButNotForTheMouse) {
    pausePanel pause;
    quitQuestion question;
    std::vector<scoreEntry> entries = {{900, "Ada", "2026-12-17T09:33:20Z"}};
    gameOverPanel over(500, entries);
    // The lambdas hold the panels by reference, so they draw whatever choice the panel has at that
    // moment.
    chosenCase cases[] = {
        {"pause", [&](BITMAP* b, inputDevice d) { pause.draw(b, -1, -1, d); }, pause.goOnButton(), pause.quitButton()},
        {"question", [&](BITMAP* b, inputDevice d) { question.draw(b, -1, -1, d); }, question.noButton(),
         question.yesButton()},
        {"game over", [&](BITMAP* b, inputDevice d) { over.draw(b, -1, -1, d); }, over.againButton(),
         over.titleButton()},
    };
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    for (const chosenCase& c : cases) {
        for (inputDevice device : {inputDevice::keyboard, inputDevice::gamepad, inputDevice::mouse}) {
            // The same bitmap serves all rounds. Red left over from the gamepad round would
            // otherwise be counted in the mouse round, where none is allowed.
            clear_to_color(frame, makecol(0, 0, 0));
            c.draw(frame, device);
            bool keys = device != inputDevice::mouse;
            // Comparing two truth values covers both directions: some red for keyboard and
            // gamepad, none at all for the mouse.
            EXPECT_EQ(redIn(frame, c.chosen) > 0, keys) << c.what << " device " << static_cast<int>(device);
            EXPECT_EQ(redIn(frame, c.other), 0) << c.what;
        }
    }
    // The choice moved, the frame moves with it.
    pause.handle(right);
    // Yes is on the left of No, so the question moves with Left where the other two panels move
    // with Right.
    question.handle(left);
    over.handle(right);
    // The same panels with chosen and other swapped. They are not made anew, since it is the moved
    // choice that is being drawn.
    chosenCase moved[] = {
        {"pause", [&](BITMAP* b, inputDevice d) { pause.draw(b, -1, -1, d); }, pause.quitButton(), pause.goOnButton()},
        {"question", [&](BITMAP* b, inputDevice d) { question.draw(b, -1, -1, d); }, question.yesButton(),
         question.noButton()},
        {"game over", [&](BITMAP* b, inputDevice d) { over.draw(b, -1, -1, d); }, over.titleButton(),
         over.againButton()},
    };
    for (const chosenCase& c : moved) {
        clear_to_color(frame, makecol(0, 0, 0));
        c.draw(frame, inputDevice::keyboard);
        EXPECT_GT(redIn(frame, c.chosen), 0) << c.what;
        EXPECT_EQ(redIn(frame, c.other), 0) << c.what;
    }
    // Allegro bitmaps are not freed by themselves. The EXPECT checks above carry on after a
    // failure, so this line is still reached.
    destroy_bitmap(frame);
}

TEST(keyboardWalkDrawing, withNothingToWatchBackIsChosenOnTheHighScores) {
    std::vector<scoreEntry> entries = {{900, "Ada", "2026-12-17T09:33:20Z"}};
    // There is one flag per score entry, and the table has a single entry. In the first choice it
    // cannot be watched; in the second it can, and it is the chosen one.
    scoreView::choice nothing;
    nothing.watchable = {false};
    scoreView::choice one;
    one.watchable = {true};
    one.chosen = 0;
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    // The view gets a pointer to the choice, so both choices are declared outside the loop and
    // outlive each view.
    struct { const char* what; scoreView::choice* pick; inputDevice device; bool backLit; } cases[] = {
        {"keys, nothing to watch", &nothing, inputDevice::keyboard, true},
        {"pad, nothing to watch", &nothing, inputDevice::gamepad, true},
        {"mouse, nothing to watch", &nothing, inputDevice::mouse, false},
        {"keys, an entry to watch: Enter watches it", &one, inputDevice::keyboard, false},
    };
    for (const auto& c : cases) {
        scoreView view("Korvath", entries, -1, c.pick);
        clear_to_color(frame, makecol(0, 0, 0));
        view.draw(frame, -1, -1, c.device);
        EXPECT_EQ(redIn(frame, view.backButton()) > 0, c.backLit) << c.what;
        // Enter does not depend on the device: with nothing to watch it goes to the title even in
        // the mouse case, where Back has no red frame.
        EXPECT_EQ(view.handle(enter), c.pick == &one ? uiAction::watch : uiAction::title) << c.what;
    }
    destroy_bitmap(frame);
}

TEST(keyboardWalkDrawing, theNamesPlaceGoneBackToIsMarked) {
    nameEntry entry(0, "Bob");
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    uiRect box = entry.field();
    // The colour of the band that marks a place inside the name. With the cursor after "Bob" there
    // is no letter to mark, so none of it may show until Left is pressed.
    int band = makecol(0, 0, 120);
    clear_to_color(frame, makecol(0, 0, 0));
    entry.draw(frame);
    EXPECT_EQ(countColour(frame, box.x, box.y, box.w, box.h, band), 0) << "writing after the name: the underscore";
    entry.handle(left);
    clear_to_color(frame, makecol(0, 0, 0));
    entry.draw(frame);
    // The band lies behind the third letter, and nowhere else.
    int letterX = box.x + 8 + 2 * 8;
    // The text starts 8 pixels into the field and each letter is 8 wide, so the third begins at
    // box.x + 24. If this column holds as many band pixels as the whole field, there are none
    // anywhere else; the yellow is checked the same way.
    int marked = countColour(frame, letterX, box.y, 8, box.h, band);
    EXPECT_GT(marked, 0);
    EXPECT_EQ(countColour(frame, box.x, box.y, box.w, box.h, band), marked);
    int yellow = makecol(255, 255, 0);
    EXPECT_GT(countColour(frame, letterX, box.y, 8, box.h, yellow), 0) << "the letter itself in yellow";
    EXPECT_EQ(countColour(frame, box.x, box.y, box.w, box.h, yellow), countColour(frame, letterX, box.y, 8, box.h, yellow));
    destroy_bitmap(frame);
}

}  // namespace
