// The panels around a game: name entry rules, the game-over, high-score, pause and quit
// panels' answers to keys and clicks, and what they show.
#include <algorithm>

#include "gameOverPanel.h"
#include "nameEntry.h"
#include "pausePanel.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "screenChecks.h"
#include "uiTestSupport.h"

namespace {

// The key code is the same for every character, so these tests can send control codes and bytes
// outside ASCII as if they were typed.
uiEvent typed(char c) { return uiEvent::keyPress(KEY_A, c); }

// The name the entry opens with, the events it gets, then the text it must hold and its answer to
// the last event.
struct nameCase {
    const char* what;
    const char* initial;
    std::vector<uiEvent> events;
    std::string text;
    uiAction last;
};

// Carries no state; it gives the parameterised test below its table of cases.
class nameEntryRules : public ::testing::TestWithParam<nameCase> {};

TEST_P(nameEntryRules, keepTwelvePrintableCharacters) {
    nameEntry entry(0, GetParam().initial);
    // Starting from none lets a case have no events at all. "A remembered name is cleaned" uses
    // this to check what the constructor alone does to the name.
    uiAction action = uiAction::none;
    for (const uiEvent& e : GetParam().events) action = entry.handle(e);
    EXPECT_EQ(entry.text(), GetParam().text);
    EXPECT_EQ(action, GetParam().last);
}

// One event for each char, so a byte such as \xe9 arrives as a single character event.
std::vector<uiEvent> typing(const std::string& text) {
    std::vector<uiEvent> events;
    for (char c : text) events.push_back(typed(c));
    return events;
}

// Appends one event to a copy, so typing("Adx") + backspace + typed('a') reads in the order of the
// keys: the x is removed and the a takes its place.
std::vector<uiEvent> operator+(std::vector<uiEvent> a, const uiEvent& b) {
    a.push_back(b);
    return a;
}

const uiEvent enter = uiEvent::keyPress(KEY_ENTER, '\r');
const uiEvent escape = uiEvent::keyPress(KEY_ESC, 27);
const uiEvent backspace = uiEvent::keyPress(KEY_BACKSPACE, 8);

// Sixteen typed letters leave the first twelve, and a Backspace then makes room for exactly one
// more. Spaces are dropped only at the front: "  A B" becomes "A B". A typed tab is dropped, but
// in a remembered name it turns into a space, so "very\tlong name indeed" is cut after twelve
// characters to "very long na". The byte \x1b sent as a character is not the Esc key, so it is
// ignored and does not skip.
INSTANTIATE_TEST_SUITE_P(
    cases, nameEntryRules,
    ::testing::Values(
        nameCase{"typed", "", typing("Ada"), "Ada", uiAction::none},
        nameCase{"Enter keeps", "", typing("Ada") + enter, "Ada", uiAction::keep},
        nameCase{"Esc skips", "", typing("Ada") + escape, "Ada", uiAction::skip},
        nameCase{"twelve at most", "", typing("abcdefghijklmnop"), "abcdefghijkl", uiAction::none},
        nameCase{"backspace", "", typing("Adx") + backspace + typed('a'), "Ada", uiAction::none},
        nameCase{"backspace on nothing", "", std::vector<uiEvent>{backspace, backspace}, "", uiAction::none},
        nameCase{"room again after backspace", "", typing("abcdefghijkl") + backspace + typed('Z'), "abcdefghijkZ",
                 uiAction::none},
        nameCase{"no leading space", "", typing("  A B"), "A B", uiAction::none},
        nameCase{"control characters", "", typing("A\tB\nC\x1b"), "ABC", uiAction::none},
        nameCase{"not ASCII", "", typing("\xe9t\xe9"), "t", uiAction::none},
        nameCase{"keys without a character", "",
                 std::vector<uiEvent>{uiEvent::keyPress(KEY_LEFT), uiEvent::keyPress(KEY_F1), typed('x')}, "x",
                 uiAction::none},
        nameCase{"the last name is offered", "Bob", std::vector<uiEvent>{enter}, "Bob", uiAction::keep},
        nameCase{"and can be edited", "Bob", std::vector<uiEvent>{backspace, typed('x')}, "Box", uiAction::none},
        nameCase{"a remembered name is cleaned", "very\tlong name indeed", {}, "very long na", uiAction::none},
        nameCase{"keypad Enter", "", typing("Q") + uiEvent::keyPress(KEY_ENTER_PAD, '\r'), "Q", uiAction::keep}),
    caseNamedByWhat());

TEST(nameEntryButtons, okKeepsSkipSkips) {
    nameEntry entry(2, "Ada");
    // right() and bottom() are the last pixels that still belong to a button, so the click on Skip
    // tests its far corner. A click in the field answers nothing, and neither does button 2 on OK.
    // One entry takes all four clicks, and its text must come through unchanged.
    struct { uiEvent event; uiAction action; } cases[] = {
        {uiEvent::mouseClick(entry.okButton().x + 1, entry.okButton().y + 1), uiAction::keep},
        {uiEvent::mouseClick(entry.skipButton().right(), entry.skipButton().bottom()), uiAction::skip},
        {uiEvent::mouseClick(entry.field().x, entry.field().y), uiAction::none},
        {uiEvent::mouseClick(entry.okButton().x + 1, entry.okButton().y + 1, 2), uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(entry.handle(c.event), c.action);
    EXPECT_EQ(entry.text(), "Ada");
}

TEST(nameEntryDrawing, showsTheNameWithACursorInTheField) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    nameEntry entry(2, "Ada");
    entry.draw(frame);
    uiRect box = entry.field();
    // The field without its one-pixel border, so that the frame's own pixels do not get mixed up
    // with those of the text.
    uiRect inside(box.x + 1, box.y + 1, box.w - 2, box.h - 2);
    // The underscore directly after the name is the cursor. The name is placed by its left edge, 8
    // pixels into the field, while the prompt checked next is placed by its centre.
    EXPECT_TRUE(textAt(frame, inside, "Ada_", box.x + 8, box.textY(), makecol(255, 255, 255), false));
    EXPECT_TRUE(textAt(frame, uiRect(entry.panel().x + 1, entry.panel().y + 34, entry.panel().w - 2, 12),
                       "3rd place. Type your name:", entry.panel().centreX(), entry.panel().y + 36,
                       makecol(255, 255, 255)));
    // Twelve characters fill the field: no cursor, and still inside its frame.
    nameEntry full(0, "WWWWWWWWWWWW");
    full.draw(frame);
    // Twelve letters of 8 pixels take 96, starting at box.x + 8. A thirteenth character for the
    // cursor would have no place to stand for.
    EXPECT_TRUE(textAt(frame, inside, "WWWWWWWWWWWW", box.x + 8, box.textY(), makecol(255, 255, 255), false));
    destroy_bitmap(frame);
}

// Only the best score of all is cheered as a new high score; any other place says which.
TEST(nameEntryDrawing, theHeadingSaysThePlaceReached) {
    // Places count from 0, so place 1 is the second. The ending cannot go by the last digit alone:
    // 11 takes TH although it ends in 1, while 21 takes ST.
    struct { int place; const char* heading; } cases[] = {
        {0, "NEW HIGH SCORE!"}, {1, "2ND PLACE!"}, {2, "3RD PLACE!"}, {3, "4TH PLACE!"}, {9, "10TH PLACE!"},
        {10, "11TH PLACE!"}, {20, "21ST PLACE!"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameEntry(c.place).heading(), c.heading) << c.place;
    // The heading drawn is that one: the first and the second place draw different headings.
    BITMAP* first = create_bitmap_ex(32, 640, 480);
    // Both entries hold the same name, so what differs between the two pictures comes from the
    // place.
    BITMAP* second = create_bitmap_ex(32, 640, 480);
    clear_to_color(first, makecol(0, 0, 0));
    clear_to_color(second, makecol(0, 0, 0));
    nameEntry(0, "Ada").draw(first);
    nameEntry(1, "Ada").draw(second);
    uiRect top = nameEntry(0).panel();
    int headingDiffers = 0;
    // Only the top 30 rows are compared. The prompt starts 36 rows down and names the place as
    // well, so including it would let the test pass with two equal headings. right() is itself
    // part of the panel, hence the <=.
    for (int y = top.y; y < top.y + 30; ++y)
        for (int x = top.x; x <= top.right(); ++x) headingDiffers += getpixel(first, x, y) != getpixel(second, x, y);
    EXPECT_GT(headingDiffers, 0);
    destroy_bitmap(first);
    destroy_bitmap(second);
}

// Scores fall by 50 from 1000, so the list is already in table order: the first three are 1000,
// 950 and 900. The remainder keeps the day at two digits, 10 to 19; an eleventh entry would have
// the date of the first again.
std::vector<scoreEntry> someScores(int count) {
    std::vector<scoreEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({1000 - i * 50, "Name" + std::to_string(i), "2026-12-1" + std::to_string(i % 10) + "T10:00:00Z"});
    return entries;
}

TEST(gameOverAnswers, playAgainOrTitle) {
    std::vector<scoreEntry> entries = someScores(3);
    gameOverPanel panel(700, entries, 1);
    // The two clicks land on the first pixel of one button and the last pixel of the other, so
    // both edges must count as inside. P, which resumes from the pause panel, means nothing here.
    // One panel answers all the cases, so an answer must not change how it takes the next event.
    struct { const char* what; uiEvent event; uiAction action; } cases[] = {
        {"Enter", enter, uiAction::playAgain},
        {"Esc", escape, uiAction::title},
        {"Play again", uiEvent::mouseClick(panel.againButton().x, panel.againButton().y), uiAction::playAgain},
        {"Title", uiEvent::mouseClick(panel.titleButton().right(), panel.titleButton().bottom()), uiAction::title},
        {"elsewhere", uiEvent::mouseClick(10, 10), uiAction::none},
        {"other key", uiEvent::keyPress(KEY_P, 'p'), uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(panel.handle(c.event), c.action) << c.what;
}

// Where a run keeps no table the same panel shows the score alone, with that run's keys (or
// none), and it has no buttons to answer for.
TEST(gameOverScoreAlone, saysTheRunsOwnKeysAndHasNoButtons) {
    // The empty string stands for a run with no keys to tell, and takes the other branch below.
    struct { const char* keys; } cases[] = {{"Esc: quit"}, {"Esc: back to the table"}, {""}};
    for (const auto& c : cases) {
        gameOverPanel panel(2800, c.keys);
        BITMAP* frame = create_bitmap_ex(32, 640, 480);
        clear_to_color(frame, makecol(60, 60, 60));
        panel.draw(frame);
        uiRect p = panel.panel();
        // The corner pixel belongs to the white border, and two pixels further in lies the panel's
        // red ground. This shows that the panel itself was drawn, which the checks for missing
        // colours cannot.
        EXPECT_EQ(getpixel(frame, p.x, p.y), makecol(255, 255, 255)) << c.keys;
        EXPECT_EQ(getpixel(frame, p.x + 2, p.y + 2), makecol(200, 0, 0)) << c.keys;
        int grey = makecol(170, 170, 170);
        // The first character of an empty string is its terminator, so this asks whether there is
        // a line to look for. Without one, no pixel of the line's grey may appear in the whole
        // panel.
        if (*c.keys)
            EXPECT_TRUE(textAt(frame, uiRect(p.x + 4, p.y + 84, p.w - 8, 16), c.keys, p.centreX(), p.y + 88, grey));
        else
            EXPECT_EQ(countColour(frame, p.x, p.y, p.w, p.h, grey), 0) << "no key line";
        // Pure blue is the buttons' colour, so finding none on the whole screen means that no
        // button was drawn.
        EXPECT_EQ(countColour(frame, 0, 0, 640, 480, makecol(0, 0, 255)), 0) << c.keys << ": no buttons";
        EXPECT_EQ(drawnOutside([&](BITMAP* b) { panel.draw(b); }), 0);
        // Enter and Esc are answered by the panel with a table, but here they must give none, and
        // so must a click near the bottom edge.
        for (const uiEvent& e : {enter, escape, uiEvent::mouseClick(p.centreX(), p.bottom() - 4)})
            EXPECT_EQ(panel.handle(e), uiAction::none) << c.keys;
        destroy_bitmap(frame);
    }
}

TEST(gameOverAsking, leavesTheButtonsToTheNameEntry) {
    std::vector<scoreEntry> entries = someScores(3);
    gameOverPanel panel(700, entries);
    // This entry is never drawn or given an event; it is here for the size and position of its
    // box.
    nameEntry entry(1);
    panel.setAsking(true);
    // Each of these would be answered if the panel were not asking; the click lies inside Play
    // again.
    for (const uiEvent& e : {enter, escape, uiEvent::mouseClick(panel.againButton().x + 2, panel.againButton().y + 2)})
        EXPECT_EQ(panel.handle(e), uiAction::none);
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    panel.draw(frame);
    uiRect again = panel.againButton();
    EXPECT_EQ(countColour(frame, again.x, again.y, again.w, again.h, makecol(0, 0, 255)), 0);
    // The box fits where the buttons were: below the table, inside the panel.
    EXPECT_GT(entry.panel().y, panel.table().bottom());
    // Strictly less, so the box stays clear of the panel's bottom edge, just as the check before
    // keeps it clear of the table.
    EXPECT_LT(entry.panel().bottom(), panel.panel().bottom());
    panel.setAsking(false);
    EXPECT_EQ(panel.handle(enter), uiAction::playAgain);
    // The frame needs no clearing before this second draw: the area was just shown to hold no
    // blue, so blue found now comes from the buttons.
    panel.draw(frame);
    EXPECT_GT(countColour(frame, again.x, again.y, again.w, again.h, makecol(0, 0, 255)), 0);
    destroy_bitmap(frame);
}

TEST(gameOverDrawing, marksTheNewEntryInTheTable) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    std::vector<scoreEntry> entries = someScores(10);
    // 950 is the score of entry 1 in the list, and the last argument names that place as the new
    // one, so the second row is the one to be marked.
    gameOverPanel panel(950, entries, 1);
    panel.draw(frame);
    uiRect table = panel.table();
    // Ten rows make the table tall, and it must still end above the buttons.
    EXPECT_LE(table.bottom(), panel.againButton().y);
    for (int place = 0; place < 10; ++place) {
        int y = scoreView::rowY(table, place);
        int colour = place == 1 ? makecol(255, 255, 0) : makecol(255, 255, 255);
        uiRect row(table.x, y, table.w, 8);
        EXPECT_TRUE(textAt(frame, uiRect(table.x + 140, y, 100, 8), entries[place].name, table.x + 144, y, colour, false))
            << place;
        // The date is cut to its first ten characters: "2026-12-11T10:00:00Z" shows as
        // "2026-12-11".
        EXPECT_TRUE(textAt(frame, uiRect(table.x + 260, y, 100, 8), entries[place].date.substr(0, 10), table.x + 264, y,
                           colour, false))
            << place;
        // Looks for the other colour across the full row, so a column drawn in the wrong colour is
        // caught even if it is not the name or the date.
        EXPECT_EQ(countColour(frame, row.x, row.y, row.w, row.h, place == 1 ? makecol(255, 255, 255) : makecol(255, 255, 0)),
                  0) << "one colour per row, place " << place;
    }
    destroy_bitmap(frame);
}

TEST(gameOverDrawing, saysTheScoreCouldNotBeSavedAndWhyInsteadOfCheering) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    std::vector<scoreEntry> entries = someScores(10);
    // The same score and place that give a yellow row when saving works, so the missing yellow
    // below is due to the save problem alone.
    gameOverPanel panel(950, entries, 1);
    const std::string why = "cannot save the high scores: cannot write "
                            "/home/ada/.local/share/gamehost/Korvath/scores.txt: No space left on device";
    // Must come before draw, since the message, the row's colour and the reason are all looked for
    // in that one picture.
    panel.setSaveProblem(why);
    panel.draw(frame);
    uiRect p = panel.panel();
    uiRect table = panel.table();
    int red = makecol(255, 64, 64);
    EXPECT_TRUE(textAt(frame, uiRect(p.x + 4, p.y + 84, p.w - 8, 8), "Your score could not be saved", p.centreX(),
                       p.y + 84, red));
    // Neither the cheer nor the row in the colour of a new high score.
    EXPECT_EQ(countColour(frame, 0, 0, 640, 480, makecol(255, 255, 0)), 0);
    // The row of the new score is still marked, but in the red of the message instead of yellow.
    int y = scoreView::rowY(table, 1);
    EXPECT_TRUE(textAt(frame, uiRect(table.x + 140, y, 100, 8), entries[1].name, table.x + 144, y, red, false));
    // The reason, all of it (a path longer than a line is cut where the line ends), under the
    // table and above the keys' line.
    std::vector<std::string> lines = gameOverPanel::problemText(why);
    // With a single line the checks below would say nothing about how a long reason is broken up.
    ASSERT_GE(lines.size(), 2u);
    // Breaking a reason into lines can drop the space at a break, so both texts are compared
    // without spaces. Every other character must survive in its order. The text is a copy, so why
    // stays whole.
    auto withoutSpaces = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(withoutSpaces(joined), withoutSpaces(why));
    uiRect area = panel.problemArea();
    EXPECT_GT(area.y, table.bottom());
    // The bottom of the area is checked as well as its top, because a reason that fits under the
    // table could still run into the line of keys.
    EXPECT_LT(area.bottom(), p.y + 332);
    // Lines are 10 pixels apart and 8 high, starting at the top of the area. A change to that
    // spacing in the panel has to be made here too.
    int lineY = area.y;
    for (const std::string& line : lines) {
        EXPECT_TRUE(textAt(frame, uiRect(p.x + 4, lineY, p.w - 8, 8), line, area.centreX(), lineY,
                           makecol(255, 255, 255)))
            << line;
        lineY += 10;
    }
    destroy_bitmap(frame);
}

TEST(gameOverDrawing, aReasonTooLongForThePanelIsCutVisibly) {
    // The second word alone is 1000 letters long, so breaking at spaces is not enough and the word
    // itself has to be split. At 46 characters to a line the text would need more than twenty
    // lines.
    std::vector<std::string> lines = gameOverPanel::problemText(std::string(40, 'w') + " " + std::string(1000, 'x'));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(gameOverPanel::problemLines));
    // The limit holds for the last line too, so the three dots have to fit within the 46
    // characters and are not added beyond them.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 46u) << line;
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");
}

TEST(scoreViewAnswers, everyWayBackLeadsToTheTitle) {
    std::vector<scoreEntry> entries;
    // No choice is handed over and the table is empty, so there is nothing to watch and Enter can
    // only lead back.
    scoreView view("Korvath", entries);
    // The first pixel of Back counts as the button, while the one just left of it does not. Down
    // is no way back, so it answers none.
    struct { uiEvent event; uiAction action; } cases[] = {
        {enter, uiAction::title}, {escape, uiAction::title}, {uiEvent::keyPress(KEY_SPACE, ' '), uiAction::title},
        {uiEvent::mouseClick(view.backButton().x, view.backButton().y), uiAction::title},
        {uiEvent::mouseClick(view.backButton().x - 1, view.backButton().y), uiAction::none},
        {uiEvent::keyPress(KEY_DOWN), uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(view.handle(c.event), c.action);
}

TEST(scoreViewDrawing, anEmptyTableSaysSo) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    std::vector<scoreEntry> entries;
    scoreView view("Korvath", entries);
    view.draw(frame);
    uiRect table = view.table();
    // The message stands at the height of the second row, index 1, and is centred across the table
    // instead of starting in a column.
    int y = scoreView::rowY(table, 1);
    EXPECT_TRUE(textAt(frame, uiRect(table.x, y, table.w, 8), "No scores yet.", table.centreX(), y, makecol(255, 255, 255)));
    destroy_bitmap(frame);
}

TEST(pauseAnswers, pOrAClickGoOnEscAsks) {
    pausePanel panel;
    // Enter takes the choice, which starts on Go on (the keyboard walk has its own tests).
    struct { uiEvent event; uiAction action; } cases[] = {
        {uiEvent::keyPress(KEY_P, 'p'), uiAction::resume}, {uiEvent::mouseClick(1, 1), uiAction::resume},
        {uiEvent::mouseClick(320, 240, 2), uiAction::resume}, {escape, uiAction::quit},
        {enter, uiAction::resume}, {uiEvent::keyPress(KEY_SPACE, ' '), uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(panel.handle(c.event), c.action);
}

TEST(quitAnswers, onlyYesQuits) {
    quitQuestion question;
    // Leaving takes a clear yes: the Y key or a click on Yes with the main button. Clicks beside
    // the buttons and right clicks give none, so the question stays unanswered instead of counting
    // as No. No case moves the choice, so Enter finds it on No even after Y was handled.
    struct { const char* what; uiEvent event; uiAction action; } cases[] = {
        {"Y", uiEvent::keyPress(KEY_Y, 'y'), uiAction::quit},
        {"N", uiEvent::keyPress(KEY_N, 'n'), uiAction::resume},
        {"Esc", escape, uiAction::resume},
        {"Enter takes No, chosen at first", enter, uiAction::resume},
        {"Yes", uiEvent::mouseClick(question.yesButton().x + 3, question.yesButton().y + 3), uiAction::quit},
        {"No", uiEvent::mouseClick(question.noButton().x + 3, question.noButton().y + 3), uiAction::resume},
        {"a stray click", uiEvent::mouseClick(20, 20), uiAction::none},
        {"Yes with the right button", uiEvent::mouseClick(question.yesButton().x + 3, question.yesButton().y + 3, 2),
         uiAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(question.handle(c.event), c.action) << c.what;
}

TEST(quitDrawing, asksTheQuestion) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    quitQuestion question;
    question.draw(frame);
    uiRect p = question.panel();
    // The area searched is the top of the panel without its one-pixel border, and the text is
    // centred across the panel.
    EXPECT_TRUE(textAt(frame, uiRect(p.x + 1, p.y + 1, p.w - 2, 30), "Quit this game? (Y/N)", p.centreX(), p.y + 18,
                       makecol(255, 255, 0)));
    destroy_bitmap(frame);
}

TEST(pauseDrawing, saysPausedLargeInsideThePanel) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(60, 60, 60));
    pausePanel panel;
    panel.draw(frame);
    uiRect p = panel.panel();
    int yellow = makecol(255, 255, 0);
    // Yellow is counted over the whole screen and then within the panel; equal counts mean that
    // none of the word lies outside.
    int lit = countColour(frame, 0, 0, 640, 480, yellow);
    EXPECT_EQ(countColour(frame, p.x, p.y, p.w, p.h, yellow), lit) << "all of it inside the panel";
    // "PAUSED" three times the font's size: far more than the 8x8 text would light.
    BITMAP* plain = create_bitmap_ex(32, 64, 8);
    clear_to_color(plain, 0);
    // The font's own "PAUSED" serves as the measure: six letters of 8 pixels take 48 of the 64
    // columns. The -1 leaves the background undrawn, so only the letters add to the count.
    textout_ex(plain, font, "PAUSED", 0, 0, yellow, -1);
    // Three times the size in both directions turns each lit pixel into a block of 3 by 3, hence
    // the factor 9. The exact match also means that nothing else on the panel may be drawn in this
    // yellow.
    EXPECT_EQ(lit, 9 * countColour(plain, 0, 0, 64, 8, yellow));
    destroy_bitmap(plain);
    destroy_bitmap(frame);
}

// A run without the title's buttons says its own keys under "PAUSED", and no button; an
// empty line is left out rather than drawn as a gap of stale words.
TEST(pauseDrawing, saysTheKeysItIsGiven) {
    // The panels are held by value in the table and reached through a const reference in the loop,
    // so draw must stay a const method.
    struct { pausePanel panel; const char* goOn; const char* leave; } cases[] = {
        {pausePanel("P goes on", "Esc: quit"), "P goes on", "Esc: quit"},
        {pausePanel("Paused in the recording", ""), "Paused in the recording", ""},
    };
    for (const auto& c : cases) {
        BITMAP* frame = create_bitmap_ex(32, 640, 480);
        clear_to_color(frame, makecol(0, 0, 0));
        c.panel.draw(frame);
        uiRect p = c.panel.panel();
        EXPECT_TRUE(textAt(frame, uiRect(p.x + 1, p.y + 56, p.w - 2, 16), c.goOn, p.centreX(), p.y + 60,
                           makecol(255, 255, 255)));
        int grey = makecol(170, 170, 170);
        // An empty second line is checked by its colour: no grey may appear anywhere in the panel.
        // The first line is white and does not disturb that count.
        if (*c.leave)
            EXPECT_TRUE(textAt(frame, uiRect(p.x + 1, p.y + 76, p.w - 2, 16), c.leave, p.centreX(), p.y + 80, grey));
        else
            EXPECT_EQ(countColour(frame, p.x, p.y, p.w, p.h, grey), 0);
        EXPECT_EQ(countColour(frame, 0, 0, 640, 480, makecol(0, 0, 255)), 0) << c.goOn << ": no buttons";
        destroy_bitmap(frame);
    }
}

TEST(panelBounds, nothingIsDrawnOutsideTheScreen) {
    std::vector<scoreEntry> entries = someScores(10);
    // The widest content a row can get: a name of twelve W's beside a score of nine digits.
    entries[0].name = "WWWWWWWWWWWW";
    entries[0].score = 999999999;
    gameOverPanel over(999999999, entries, 0);
    // 200 letters at 8 pixels each would be 1600 wide on a screen of 640, so the title has to be
    // cut or clipped to pass.
    scoreView view(std::string(200, 'K'), entries, 9);
    nameEntry entry(9, "WWWWWWWWWWWW");
    pausePanel pause;
    quitQuestion question;
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { over.draw(b, 300, 400); }), 0);
    // A second panel, because a save problem replaces the cheer and adds the reason under the
    // table; the normal look and this one both have to stay within bounds. The 2000 letters have
    // no space to break at.
    gameOverPanel unsaved(999999999, entries, 0);
    unsaved.setSaveProblem(std::string(2000, 'x'));
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { unsaved.draw(b, 300, 400); }), 0);
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { view.draw(b, 300, 380); }), 0);
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { entry.draw(b, 200, 280); }), 0);
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { pause.draw(b); }), 0);
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { question.draw(b, 210, 250); }), 0);
}

}  // namespace
