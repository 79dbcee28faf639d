// The title's description shown whole, and the launcher's own line under the options (the
// pointer kept in the window, "Reduce flashing"): its keys, clicks and labels.
#include "optionTables.h"
#include "screenChecks.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

gameCard card(gameOption* options) {
    gameCard c;
    c.name = "Korvath";
    c.version = "1.0";
    c.options = options;
    return c;
}

}  // namespace

namespace {

// The game's own description, as Korvath gives it: six lines, the first longer than a line
// of the panel.
const char* const korvathDescription =
    "Defend fourteen cities from falling missiles with two turrets and a flash bomb.\n"
    "Differences include:\n"
    "1: Missle speed and explosion size adjustments\n"
    "2: Roviza de Dev Evadavu (Something like a flash bomb)\n"
    "3: Repairable cities\n"
    "All purchaseable with bonus points.";

TEST(titleDescription, showsEveryLineOfALongOne) {
    std::vector<gameOption> table = sampleOptions();
    gameCard korvath = card(table.data());
    korvath.description = korvathDescription;
    titleScreen screen({korvath});
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    screen.draw(frame);
    std::vector<std::string> lines = uiStyle::wrap(korvathDescription, titleScreen::descriptionWidth);
    ASSERT_EQ(lines.size(), 7u);
    uiRect panel = screen.gamesPanel();
    int top = screen.gameRow(0).bottom() + 5;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int y = top + static_cast<int>(i) * 10;
        EXPECT_TRUE(textAt(frame, uiRect(panel.x + 1, y - 1, panel.w - 2, 10), lines[i], panel.x + 56, y,
                           makecol(255, 255, 255), false))
            << lines[i];
    }
    // All three options still show, above the launcher's line.
    for (int line = 0; line < 3; ++line) EXPECT_GT(screen.optionRow(line).w, 0) << line;
    EXPECT_LT(screen.optionsPanel().bottom(), screen.keepPointerButton().y);
    destroy_bitmap(frame);
}

// The launcher's own line: K and R, or a click on either, turn one choice over each and say
// so on the button.
TEST(titleLauncherLine, keysAndClicksTurnEachChoiceOver) {
    std::vector<gameOption> table = sampleOptions();
    titleScreen screen({card(table.data())});
    uiRect keep = screen.keepPointerButton(), flashing = screen.flashingButton();
    struct { const char* what; uiEvent event; bool keep, reduce; } steps[] = {
        {"K", uiEvent::keyPress(KEY_K, 'k'), true, false},
        {"R", uiEvent::keyPress(KEY_R, 'r'), true, true},
        {"a click on the pointer's", uiEvent::mouseClick(keep.x + 2, keep.y + 2), false, true},
        {"a click on flashing's", uiEvent::mouseClick(flashing.right(), flashing.bottom()), false, false},
        {"R again", uiEvent::keyPress(KEY_R, 'r'), false, true},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(screen.handle(s.event), uiAction::launcherChoice) << s.what;
        EXPECT_EQ(screen.keepPointer, s.keep) << s.what;
        EXPECT_EQ(screen.reduceFlashing, s.reduce) << s.what;
    }
    EXPECT_EQ(screen.handle(uiEvent::mouseClick(keep.x + 2, keep.y + 2, 2)), uiAction::none) << "the right button";
    EXPECT_EQ((std::vector<int>{table[0].current, table[1].current, table[2].current}), (std::vector<int>{10, 2, 2}))
        << "the game's options stay as they were";
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    screen.draw(frame);
    EXPECT_EQ(screen.keepPointerLabel(), "Pointer kept in window: off (K)");
    EXPECT_EQ(screen.flashingLabel(), "Reduce flashing: on (R)");
    EXPECT_TRUE(textAt(frame, uiRect(flashing.x + 1, flashing.y + 1, flashing.w - 2, flashing.h - 2),
                       screen.flashingLabel(), flashing.centreX(), flashing.textY(), makecol(255, 255, 255)));
    destroy_bitmap(frame);
}

}  // namespace
