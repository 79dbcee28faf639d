// The high scores as a way to watch games again: the marked entries are the ones with a
// recording, Up and Down go from one to the next, Enter or a click on one asks to watch it,
// and the listing for --scores marks the same entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scoreFixture.h"
#include "scoreView.h"
#include "screenChecks.h"

namespace {

// Enter and Escape carry the character that comes with the key, carriage return and 27; the arrows
// have none and leave that argument to its default.
const uiEvent enter = uiEvent::keyPress(KEY_ENTER, '\r');
const uiEvent escape = uiEvent::keyPress(KEY_ESC, 27);
const uiEvent up = uiEvent::keyPress(KEY_UP);
const uiEvent down = uiEvent::keyPress(KEY_DOWN);

// Scores fall by 50 from 1000 to 550 with no ties, so an entry's index is also its place, counted
// from 0.
std::vector<scoreEntry> tenScores() {
    std::vector<scoreEntry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({1000 - i * 50, "Name" + std::to_string(i), scoreTable::isoDate(someDay)});
    return entries;
}

// Places count from 0 and must stay below 10, because the vector is indexed without a check. The
// ten flags match the entries of tenScores(); an empty list leaves them all false.
scoreView::choice marked(std::vector<int> places) {
    scoreView::choice pick;
    pick.watchable.assign(10, false);
    for (int place : places) pick.watchable[place] = true;
    // Asked for only once the marks are set, since the answer depends on them: 2 for {2, 5, 9}.
    pick.chosen = pick.first();
    return pick;
}

struct keyWalk {
    const char* what;
    std::vector<uiEvent> keys;
    int chosen;  // after the keys
};

TEST(scoreWatching, upAndDownGoFromOneMarkedEntryToTheNextAndStopAtEitherEnd) {
    std::vector<scoreEntry> entries = tenScores();
    const keyWalk walks[] = {
        {"the best marked one is chosen first", {}, 2},
        {"down skips the unmarked", {down}, 5},
        {"down to the last", {down, down}, 9},
        {"and stays there", {down, down, down, down}, 9},
        {"up comes back", {down, down, up}, 5},
        {"and stops at the first", {up, up}, 2},
    };
    // Each walk gets a fresh choice and view. The view moves the choice through the pointer it was
    // given, so a shared one would start the next walk where the last ended.
    for (const keyWalk& walk : walks) {
        scoreView::choice pick = marked({2, 5, 9});
        scoreView view("Korvath", entries, -1, &pick);
        // Moving is the view's own business: even a key that cannot move any further answers none,
        // so the screen stays open.
        for (const uiEvent& key : walk.keys) EXPECT_EQ(view.handle(key), uiAction::none) << walk.what;
        EXPECT_EQ(pick.chosen, walk.chosen) << walk.what;
    }
}

// One view takes all these events in turn, so each expected choice depends on the ones before:
// Enter keeps 2, and the click then moves it to 5.
TEST(scoreWatching, enterOrAClickOnAMarkedEntryWatchesItAndNothingElseDoes) {
    std::vector<scoreEntry> entries = tenScores();
    scoreView::choice pick = marked({2, 5});
    scoreView view("Korvath", entries, -1, &pick);
    EXPECT_EQ(view.handle(enter), uiAction::watch);
    EXPECT_EQ(pick.chosen, 2);
    // Rows count from 0 like the marks: this is index 5, the sixth from the top, and it is marked,
    // while index 4 below is not.
    uiRect fifth = view.row(5);
    EXPECT_EQ(view.handle(uiEvent::mouseClick(fifth.x + 30, fifth.y + 5)), uiAction::watch);
    EXPECT_EQ(pick.chosen, 5);
    uiRect fourth = view.row(4);
    EXPECT_EQ(view.handle(uiEvent::mouseClick(fourth.x + 30, fourth.y + 5)), uiAction::none) << "not recorded";
    // The same point that was just answered with watch, so only the button makes the difference.
    EXPECT_EQ(view.handle(uiEvent::mouseClick(fifth.x + 30, fifth.y + 5, 2)), uiAction::none) << "right button";
    EXPECT_EQ(pick.chosen, 5);
    EXPECT_EQ(view.handle(escape), uiAction::title);
    // The click lands on the button's very corner, which has to count as inside it.
    EXPECT_EQ(view.handle(uiEvent::mouseClick(view.backButton().x, view.backButton().y)), uiAction::title);
    // With nothing recorded, Enter leaves as it always did.
    scoreView::choice none = marked({});
    EXPECT_EQ(scoreView("Korvath", entries, -1, &none).handle(enter), uiAction::title);
}

TEST(scoreWatching, theRowsAClickChoosesDoNotOverlap) {
    std::vector<scoreEntry> entries = tenScores();
    scoreView view("Korvath", entries);
    // Nine neighbouring pairs; a row may end exactly where the next begins, but no further, or one
    // click could mean two entries.
    for (int place = 0; place + 1 < 10; ++place) EXPECT_LE(view.row(place).bottom(), view.row(place + 1).y) << place;
    EXPECT_GE(view.row(0).x, view.panel().x);
    EXPECT_LE(view.row(0).right(), view.panel().right());
}

TEST(scoreWatching, marksOnlyTheRecordedRowsAndFrameTheChosenOneInsideTheScreen) {
    std::vector<scoreEntry> entries = tenScores();
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    scoreView::choice pick = marked({1, 3});
    // Moved off the first marked entry, so that a frame drawn around the first one regardless of
    // the choice would fail.
    pick.chosen = 3;
    scoreView view("Korvath", entries, -1, &pick);
    view.draw(frame);
    int green = makecol(80, 220, 80);
    uiRect table = view.table();
    // The mark is looked for in a strip 10 pixels wide that ends 2 pixels short of the table.
    // Comparing two truths checks both ways: a missing mark fails, and so does a stray one.
    for (int place = 0; place < 10; ++place) {
        int y = scoreView::rowY(table, place);
        int marks = countColour(frame, table.x - 12, y, 10, 8, green);
        EXPECT_EQ(marks > 0, place == 1 || place == 3) << "place " << place;
    }
    uiRect chosen = view.row(3);
    // Only the row's top pixel line is counted. More than half of it must be green, which a small
    // mark alone could not reach.
    EXPECT_GT(countColour(frame, chosen.x, chosen.y, chosen.w, 1, green), chosen.w / 2) << "the chosen row is framed";
    uiRect other = view.row(1);
    EXPECT_EQ(countColour(frame, other.x, other.y, other.w, 1, green), 0) << "only the chosen one";
    destroy_bitmap(frame);
    EXPECT_EQ(drawnOutside([&](BITMAP* target) { view.draw(target, 630, 470); }), 0);
}

// The table writes to a C stream, so a temporary file catches the text. The rewind has to come
// between writing and reading, and closing the file also removes it.
std::string listing(const scoreTable& table, const std::vector<bool>* watchable) {
    std::FILE* out = std::tmpfile();
    table.list(out, "Korvath 1.0", watchable);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(scoreWatching, theListingMarksTheRecordedEntriesAndSaysHowToWatchThem) {
    scoreTable table("/nonexistent/scores.txt");
    table.insert(1500, "Ada", someDay);
    table.insert(900, "Bob", someDay);
    // The flags go by place in the table, not by order of insertion or name: index 1 is Bob,
    // second with 900.
    std::vector<bool> second = {false, true};
    EXPECT_EQ(listing(table, &second), "High scores of Korvath 1.0:\n"
                                       "  1.      1500  Ada           2026-12-17T09:33:20Z\n"
                                       "  2.       900  Bob           2026-12-17T09:33:20Z  [replay]\n"
                                       "Entries marked [replay] can be watched: gamehost --watch N\n");
    std::vector<bool> none = {false, false};
    // Flags that are all false must read just like no flags at all, closing hint included. The
    // next check rules out that both are marked alike.
    EXPECT_EQ(listing(table, &none), listing(table, nullptr));
    EXPECT_EQ(listing(table, &none).find("[replay]"), std::string::npos);
}

}  // namespace
