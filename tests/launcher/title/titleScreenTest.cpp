// The title screen: keys and clicks change the chosen game's options as the player expects,
// give the right actions, and the screen shows what the option table holds, where it says.
#include "optionTables.h"
#include "screenChecks.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

// The card keeps the pointer it is given, so the table must outlive the screen, and the tests read
// the player's changes straight from that table. A null pointer stands for a game without options.
// The description is shared too: isWrappedToThePanel counts on it wrapping to three lines.
gameCard card(gameOption* options, const std::string& name = "Korvath") {
    gameCard c;
    c.name = name;
    c.version = "1.0";
    c.author = "The Korvath developers";
    c.description = "Fourteen cities stand between two launch bases. Waves of enemy missiles fall from the sky; "
                    "stop them before they reach the ground.";
    c.options = options;
    return c;
}

// One thing the player does, resolved against the screen's layout when it happens.
struct press {
    // All kinds but key become mouse clicks. rightButton is a click on the right arrow with mouse
    // button 2, and point ignores arg and uses x and y instead.
    enum what { key, leftArrow, rightArrow, caption, label, point, rightButton } kind;
    int arg;  // the key's scancode, or the option line
    int x = 0, y = 0;
};

press keyOf(int code) { return press{press::key, code}; }
press on(press::what kind, int line) { return press{kind, line}; }

// Takes the screen as it stands after the earlier presses, so a click lands where the line is now.
// It must be called just before the event is handled, not for a whole list in advance.
uiEvent resolve(const titleScreen& screen, const press& p) {
    switch (p.kind) {
        case press::key: return uiEvent::keyPress(p.arg);
        case press::leftArrow: {
            uiRect r = screen.leftArrow(p.arg);
            return uiEvent::mouseClick(r.centreX(), r.y + r.h / 2);
        }
        case press::rightArrow: {
            uiRect r = screen.rightArrow(p.arg);
            // bottom() is the last row inside the rectangle, not the one after it, so this click
            // on the arrow's very edge must still count.
            return uiEvent::mouseClick(r.x + 1, r.bottom());
        }
        case press::caption: {
            uiRect r = screen.captionArea(p.arg);
            return uiEvent::mouseClick(r.centreX(), r.y + 2);
        }
        case press::label: {
            uiRect r = screen.optionRow(p.arg);
            // The label's text starts 16 pixels into the row, so 20 falls on the label and well
            // clear of the arrows, which would change the option.
            return uiEvent::mouseClick(r.x + 20, r.y + r.h / 2);
        }
        // Aims at the arrow that would change the option under the left button, so only the button
        // number can make the difference.
        case press::rightButton: {
            uiRect r = screen.rightArrow(p.arg);
            return uiEvent::mouseClick(r.centreX(), r.y + r.h / 2, 2);
        }
        case press::point: return uiEvent::mouseClick(p.x, p.y);
    }
    // Each kind returns inside the switch; this is reached only by a value outside the enum.
    return uiEvent();
}

struct optionCase {
    const char* what;
    std::vector<press> presses;
    int selected;
    std::vector<int> currents;  // Particles (11 choices), Volume (4), Bonus (6); starting 10, 2, 2
};

class titleOptions : public ::testing::TestWithParam<optionCase> {};

// Each case starts from a fresh table and screen. Moving about and changing options must give no
// action to the caller; the changes are seen only in the selected line and in the table.
TEST_P(titleOptions, changeAsThePlayerAsks) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data())});
    for (const press& p : GetParam().presses) EXPECT_EQ(screen.handle(resolve(screen, p)), uiAction::none);
    EXPECT_EQ(screen.selectedLine(), GetParam().selected);
    EXPECT_EQ((std::vector<int>{table[0].current, table[1].current, table[2].current}), GetParam().currents);
}

INSTANTIATE_TEST_SUITE_P(
    cases, titleOptions,
    ::testing::Values(
        optionCase{"nothing", {}, 0, {10, 2, 2}},
        optionCase{"right cycles past the last", {keyOf(KEY_RIGHT)}, 0, {0, 2, 2}},
        optionCase{"left", {keyOf(KEY_LEFT)}, 0, {9, 2, 2}},
        optionCase{"left then right", {keyOf(KEY_LEFT), keyOf(KEY_RIGHT)}, 0, {10, 2, 2}},
        optionCase{"down then right", {keyOf(KEY_DOWN), keyOf(KEY_RIGHT)}, 1, {10, 3, 2}},
        optionCase{"right twice cycles", {keyOf(KEY_DOWN), keyOf(KEY_RIGHT), keyOf(KEY_RIGHT)}, 1, {10, 0, 2}},
        optionCase{"left from the first cycles", {keyOf(KEY_DOWN), keyOf(KEY_LEFT), keyOf(KEY_LEFT), keyOf(KEY_LEFT)},
                   1, {10, 3, 2}},
        optionCase{"up at the top stays", {keyOf(KEY_UP), keyOf(KEY_LEFT)}, 0, {9, 2, 2}},
        optionCase{"down to the last option", {keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_RIGHT)}, 2, {10, 2, 3}},
        // Past the options lie the buttons: Right chooses among them and changes no option.
        optionCase{"down past the last option reaches the buttons",
                   {keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_RIGHT)}, 3, {10, 2, 2}},
        optionCase{"up from the buttons is the last option",
                   {keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_RIGHT), keyOf(KEY_UP), keyOf(KEY_RIGHT)},
                   2, {10, 2, 3}},
        optionCase{"down and up", {keyOf(KEY_DOWN), keyOf(KEY_DOWN), keyOf(KEY_UP), keyOf(KEY_RIGHT)}, 1, {10, 3, 2}},
        optionCase{"click the right arrow", {on(press::rightArrow, 2)}, 2, {10, 2, 3}},
        optionCase{"click the left arrow", {on(press::leftArrow, 1)}, 1, {10, 1, 2}},
        optionCase{"click the caption", {on(press::caption, 1), on(press::caption, 1)}, 1, {10, 0, 2}},
        optionCase{"click the label only chooses", {on(press::label, 2)}, 2, {10, 2, 2}},
        optionCase{"then keys change the clicked line", {on(press::label, 2), keyOf(KEY_LEFT)}, 2, {10, 2, 1}},
        optionCase{"right button does nothing", {on(press::rightButton, 1)}, 0, {10, 2, 2}},
        optionCase{"a click on nothing", {press{press::point, 0, 5, 5}}, 0, {10, 2, 2}},
        optionCase{"other keys", {keyOf(KEY_A), keyOf(KEY_SPACE), keyOf(KEY_F1)}, 0, {10, 2, 2}}),
    caseNamedByWhat());

// One screen takes all the events in turn, and their click points are worked out once at the
// start. That holds only while none of these events moves the buttons. The screen just returns the
// action; acting on it is left to the caller.
TEST(titleActions, keysAndButtons) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data())});
    uiRect play = screen.playButton(), scores = screen.scoresButton(), quit = screen.quitButton();
    // The clicks try the edges: the first pixel of Play and the last of High scores, where right()
    // and bottom() still belong to the button, while one row below bottom() does not.
    struct { const char* what; uiEvent event; uiAction action; } cases[] = {
        {"Enter", uiEvent::keyPress(KEY_ENTER, '\r'), uiAction::play},
        {"keypad Enter", uiEvent::keyPress(KEY_ENTER_PAD, '\r'), uiAction::play},
        {"Esc", uiEvent::keyPress(KEY_ESC, 27), uiAction::quit},
        {"H", uiEvent::keyPress(KEY_H, 'h'), uiAction::scores},
        {"Play", uiEvent::mouseClick(play.x, play.y), uiAction::play},
        {"High scores", uiEvent::mouseClick(scores.right(), scores.bottom()), uiAction::scores},
        {"Quit", uiEvent::mouseClick(quit.centreX(), quit.textY()), uiAction::quit},
        {"between buttons", uiEvent::mouseClick(play.right() + 2, play.y + 4), uiAction::none},
        {"just below Play", uiEvent::mouseClick(play.x, play.bottom() + 1), uiAction::none},
        {"Play with the right button", uiEvent::mouseClick(play.x + 4, play.y + 4, 2), uiAction::none},
        {"Tab with one game", uiEvent::keyPress(KEY_TAB, '\t'), uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(screen.handle(c.event), c.action) << c.what;
    // Neither the buttons nor their keys may touch the options on the way.
    EXPECT_EQ((std::vector<int>{table[0].current, table[1].current, table[2].current}), (std::vector<int>{10, 2, 2}));
}

// Volume has choices 0 to 3, so 99 names none of them. Building the screen leaves the number as it
// is and shows "?". The next change does not step from it to 98 but sets choice 0, whichever way
// the player went.
TEST(titleOptionsOutOfRange, showAQuestionMarkAndStartAgainFromTheFirstChoice) {
    std::vector<gameOption> table = sampleOptions();
    table[1].current = 99;
    titleScreen screen({card(table.data())});
    EXPECT_EQ(screen.caption(1), "?");
    screen.handle(uiEvent::keyPress(KEY_DOWN));
    screen.handle(uiEvent::keyPress(KEY_LEFT));
    EXPECT_EQ(table[1].current, 0);
    EXPECT_EQ(screen.caption(1), "OFF");
}

TEST(titleGames, anotherGameBringsItsOwnOptions) {
    std::vector<gameOption> first = sampleOptions(), second = sampleOptions();
    // Each game has its own table, so a change written to the wrong one shows. The third has none
    // at all.
    titleScreen screen({card(first.data(), "First"), card(second.data(), "Second"), card(nullptr, "Third")});
    screen.handle(uiEvent::keyPress(KEY_DOWN));
    EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_TAB, '\t')), uiAction::gameChanged);
    EXPECT_EQ(screen.chosenGame(), 1);
    EXPECT_EQ(screen.selectedLine(), 0) << "a new game starts at its first option";
    screen.handle(uiEvent::keyPress(KEY_RIGHT));
    // Right went round from 10 to 0 in the second game's table only; the first game keeps its 10.
    EXPECT_EQ(second[0].current, 0);
    EXPECT_EQ(first[0].current, 10);

    EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_PGDN)), uiAction::gameChanged);
    EXPECT_EQ(screen.chosenGame(), 2);
    EXPECT_EQ(screen.optionCount(), 0);
    // With no table there is nothing to change, and the key must be taken quietly without
    // following the null pointer.
    EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_RIGHT)), uiAction::none);
    // Page Down goes from game 2 round to 0, and Page Up from 0 back to 2.
    EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_PGDN)), uiAction::gameChanged);
    EXPECT_EQ(screen.chosenGame(), 0) << "cycles";
    EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_PGUP)), uiAction::gameChanged);
    EXPECT_EQ(screen.chosenGame(), 2);

    uiRect row = screen.gameRow(1);
    // A row of no width is one that is not shown, and a click worked out from it would prove
    // nothing, so the test stops here.
    ASSERT_GT(row.w, 0);
    EXPECT_EQ(screen.handle(uiEvent::mouseClick(row.x + 100, row.y + 10)), uiAction::gameChanged);
    EXPECT_EQ(screen.chosenGame(), 1);
    // gameChanged is given only for a real change; a click on the game already chosen is no news
    // to the caller.
    EXPECT_EQ(screen.handle(uiEvent::mouseClick(row.x + 100, row.y + 10)), uiAction::none) << "already chosen";
}

// gtest builds a new fixture for each test, so options changed in one never reach the next. The
// frame is made with the fixture, blackened in SetUp and freed in TearDown, and the table lives
// longer than the screens that point to it.
class titleDrawing : public ::testing::Test {
protected:
    void SetUp() override { clear_to_color(frame, makecol(0, 0, 0)); }
    void TearDown() override { destroy_bitmap(frame); }
    std::vector<gameOption> table = sampleOptions();
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
};

TEST_F(titleDrawing, showsEachOptionsCaptionBetweenItsArrows) {
    titleScreen screen({card(table.data())});
    for (int round = 0; round < 3; ++round) {
        screen.draw(frame);
        for (int line = 0; line < 3; ++line) {
            uiRect area = screen.captionArea(line);
            EXPECT_TRUE(textAt(frame, area, screen.caption(line), area.centreX(), area.textY(), makecol(255, 255, 255)))
                << "line " << line << " round " << round;
            // right() is a pixel of the arrow itself, so the strict comparison keeps arrow and
            // caption from sharing a column.
            EXPECT_LT(screen.leftArrow(line).right(), area.x);
            EXPECT_GT(screen.rightArrow(line).x, area.right());
            EXPECT_EQ(screen.leftArrow(line).y + screen.leftArrow(line).h / 2, area.y + area.h / 2) << "aligned";
        }
        // The next round shows the captions the keys chose.
        screen.handle(uiEvent::keyPress(KEY_RIGHT));
        // Moves to the line the next round changes; after the last round this lands on the
        // buttons.
        screen.handle(uiEvent::keyPress(KEY_DOWN));
    }
    // This "10" is the caption of Particles' choice 0, not the number 10 it started from.
    EXPECT_EQ(screen.caption(0), "10");
    EXPECT_EQ(screen.caption(1), "HIGH");
    EXPECT_EQ(screen.caption(2), "2000");
}

TEST_F(titleDrawing, showsTheLabelsAndMarksTheSelectedLine) {
    titleScreen screen({card(table.data())});
    screen.handle(uiEvent::keyPress(KEY_DOWN));
    screen.draw(frame);
    int band = uiStyle::band(frame);
    for (int line = 0; line < 3; ++line) {
        uiRect row = screen.optionRow(line);
        int colour = line == 1 ? makecol(255, 255, 255) : makecol(255, 255, 0);
        // Ends short of the left arrow, so that only the label is compared and not the arrow's own
        // pixels.
        uiRect labelArea(row.x + 1, row.y, screen.leftArrow(line).x - row.x - 2, row.h);
        EXPECT_TRUE(textAt(frame, labelArea, table[line].label, row.x + 16, row.textY(), colour, false)) << line;
        // This pixel lies left of the text, which starts 16 pixels in, so it shows the row's
        // background: the band's colour on the selected line and nowhere else.
        EXPECT_EQ(getpixel(frame, row.x + 2, row.y + 1) == band, line == 1) << line;
    }
}

TEST_F(titleDrawing, buttonsCarryTheirLabelsAndFrameRedUnderTheMouse) {
    titleScreen screen({card(table.data())});
    uiRect play = screen.playButton(), quit = screen.quitButton();
    // The two numbers are where the mouse is. No click is handled, so the red frame comes from the
    // position alone.
    screen.draw(frame, play.x + 5, play.y + 5);
    EXPECT_EQ(getpixel(frame, play.x, play.y), makecol(255, 0, 0));
    EXPECT_EQ(getpixel(frame, quit.x, quit.y), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(frame, play.x + 2, play.y + 2), makecol(0, 0, 255));
    struct { uiRect area; const char* label; } cases[] = {
        {play, "Play (Enter)"}, {screen.scoresButton(), "High scores (H)"}, {quit, "Quit (Esc)"}};
    for (const auto& c : cases) {
        // Leaves out the frame, one pixel on each side, because its colour changes with the mouse
        // while the label stays white.
        uiRect inside(c.area.x + 1, c.area.y + 1, c.area.w - 2, c.area.h - 2);
        EXPECT_TRUE(textAt(frame, inside, c.label, c.area.centreX(), c.area.textY(), makecol(255, 255, 255))) << c.label;
    }
}

// The hint depends on two things: whether the chosen game, here the first, has options, and
// whether there is a second game for Tab to go to. The four rows are the four combinations.
TEST_F(titleDrawing, theKeyHintFitsWhatCanBeDone) {
    std::vector<gameOption> other = sampleOptions();
    struct { std::vector<gameCard> games; const char* hint; } cases[] = {
        {{card(table.data())}, "Up/Down: choose an option   Left/Right: change it"},
        // A game without options has only the buttons to choose from.
        {{card(nullptr)}, "Left/Right: choose a button   Enter: press it"},
        {{card(table.data()), card(other.data())}, "Up/Down: option   Left/Right: change it   Tab: next game"},
        {{card(nullptr), card(other.data())}, "Left/Right: choose a button   Enter: press it   Tab: next game"},
    };
    for (const auto& c : cases) {
        titleScreen screen(c.games);
        EXPECT_EQ(screen.keyHint(), c.hint);
        if (!*c.hint) continue;
        // Each case draws a different screen on the same frame, and an earlier hint must not be
        // left under a shorter one.
        clear_to_color(frame, makecol(0, 0, 0));
        screen.draw(frame);
        EXPECT_TRUE(textAt(frame, uiRect(0, screen.keyHintY(), 640, 8), c.hint, 320, screen.keyHintY(),
                           makecol(255, 255, 255)));
        // The hint is 8 pixels high and has to fit in the gap between the options panel and the
        // buttons without touching either.
        EXPECT_LT(screen.optionsPanel().bottom(), screen.keyHintY());
        EXPECT_LT(screen.keyHintY() + 8, screen.playButton().y);
    }
}

TEST_F(titleDrawing, theGamesRowShowsItsIconNameAndAuthor) {
    BITMAP* icon = create_bitmap_ex(32, 32, 32);
    clear_to_color(icon, makecol(10, 200, 30));
    gameCard c = card(table.data());
    c.icon = icon;
    titleScreen screen({c});
    screen.draw(frame);
    uiRect row = screen.gameRow(0);
    // All 1024 pixels must be there, so the icon is neither scaled, cut off nor drawn over.
    EXPECT_EQ(countColour(frame, row.x + 8, row.y + 4, 32, 32, makecol(10, 200, 30)), 32 * 32);
    // The icon takes up columns 8 to 39 of the row, so an area from 48 on holds the text alone.
    uiRect text(row.x + 48, row.y, row.w - 48, row.h);
    EXPECT_TRUE(textAt(frame, text, "Korvath  1.0", row.x + 52, row.y + 8, makecol(255, 255, 0), false));
    EXPECT_TRUE(textAt(frame, text, "by The Korvath developers", row.x + 52, row.y + 22, uiStyle::grey(frame), false));
    destroy_bitmap(icon);
}

TEST_F(titleDrawing, nothingIsDrawnOutsideTheScreen) {
    std::vector<gameOption> many;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    for (const char* n : names) many.push_back({n, n, "x|y", 0});
    // The screen gets a bare pointer without a length, so the entry with null names marks the end
    // of the table.
    many.push_back({nullptr, nullptr, nullptr, 0});
    BITMAP* emblem = create_bitmap_ex(32, 128, 48);
    clear_to_color(emblem, makecol(200, 160, 60));
    // Taken only after the last push_back, since a growing vector moves its entries and would
    // leave the card with a stale pointer.
    gameCard big = card(many.data());
    // 600 letters without a space give the wrapping no place to break, and the tail adds ordinary
    // words after them.
    big.description = std::string(600, 'w') + " and a long tail of words that goes on and on";
    big.emblem = emblem;
    // From one plain game to an overfull one, several together, and no games at all, which must
    // still draw.
    std::vector<std::vector<gameCard>> lists = {
        {card(table.data())}, {big}, {big, card(table.data()), card(nullptr), card(table.data(), "Fourth")}, {}};
    for (const auto& games : lists) {
        titleScreen screen(games);
        // Twelve options need twelve times Down to reach the buttons, so rounds 0 to 11 see each
        // line selected, and the last two see the buttons.
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(drawnOutside([&](BITMAP* b) { screen.draw(b, 639, 479); }), 0) << games.size() << " games";
            // Every visible line keeps inside its panel, also while the list scrolls.
            uiRect panel = screen.optionsPanel();
            for (int line = 0; line < screen.optionCount(); ++line) {
                uiRect row = screen.optionRow(line);
                // No width means the line is scrolled out of view and has no place to check.
                if (!row.w) continue;
                EXPECT_GE(row.y, panel.y);
                EXPECT_LE(row.bottom(), panel.bottom());
            }
            EXPECT_LT(panel.bottom(), screen.playButton().y);
            // Scrolling has to follow the selection. On the buttons no option line is selected, so
            // there is none to look for.
            if (!screen.onButtons()) {
                EXPECT_GT(screen.optionRow(screen.selectedLine()).w, 0) << "selected in view";
            }
            screen.handle(uiEvent::keyPress(KEY_DOWN));
        }
    }
    destroy_bitmap(emblem);
}

TEST(titleDescription, isWrappedToThePanel) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data())});
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    screen.draw(frame);
    // The card is made only for its description, the same text the screen was given.
    std::vector<std::string> lines = uiStyle::wrap(card(nullptr).description, titleScreen::descriptionWidth);
    ASSERT_EQ(lines.size(), 3u);
    uiRect panel = screen.gamesPanel();
    int top = screen.gameRow(0).bottom() + 5;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are 10 pixels apart, starting 5 below the game's row: the three stand at top, top
        // + 10 and top + 20. The area checked is one line high, so neighbouring lines stay out of
        // it.
        int y = top + static_cast<int>(i) * 10;
        EXPECT_TRUE(textAt(frame, uiRect(panel.x + 1, y - 1, panel.w - 2, 10), lines[i], panel.x + 56, y,
                           makecol(255, 255, 255), false))
            << lines[i];
    }
    destroy_bitmap(frame);
}

}  // namespace
