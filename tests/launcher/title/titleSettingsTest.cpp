// The title screen and the remembered choices together: an option changed with the keys
// and the mouse is in the settings file afterwards, and the next start shows it.
#include "launcherSettings.h"
#include "optionTables.h"
#include "screenChecks.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

gameCard cardFor(gameOption* options) {
    gameCard c;
    c.name = "Korvath";
    c.options = options;
    return c;
}

TEST(titleAndSettings, aChangedOptionIsShownOnTheNextStart) {
    scratchFolder folder;
    std::string file = folder / "gamehost/gamehost.cfg";
    {
        // First start: nothing remembered; the player turns the volume up and plays.
        launcherSettings settings(file);
        ASSERT_TRUE(settings.load());
        std::vector<gameOption> table = sampleOptions();
        std::vector<std::string> warnings;
        settings.apply("Korvath", table.data(), warnings);
        titleScreen title({cardFor(table.data())});
        title.handle(uiEvent::keyPress(KEY_DOWN));
        title.handle(uiEvent::keyPress(KEY_RIGHT));
        uiRect arrow = title.rightArrow(2);
        title.handle(uiEvent::mouseClick(arrow.x + 2, arrow.y + 2));
        EXPECT_EQ(title.handle(uiEvent::keyPress(KEY_ENTER, '\r')), uiAction::play);
        settings.remember("Korvath", table.data());
        ASSERT_TRUE(settings.save()) << settings.error;
    }
    std::string text = readWhole(file);
    EXPECT_NE(text.find("Volume = HIGH"), std::string::npos) << text;
    EXPECT_NE(text.find("Bonus = 2000"), std::string::npos) << text;

    // Next start: a fresh table at the game's defaults, the remembered choices applied.
    launcherSettings settings(file);
    ASSERT_TRUE(settings.load()) << settings.warning;
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    EXPECT_EQ(settings.apply("Korvath", table.data(), warnings), 3);
    titleScreen title({cardFor(table.data())});
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    title.draw(frame);
    struct { int line; const char* caption; } shown[] = {{0, "2000"}, {1, "HIGH"}, {2, "2000"}};
    for (const auto& s : shown) {
        uiRect area = title.captionArea(s.line);
        EXPECT_TRUE(textAt(frame, area, s.caption, area.centreX(), area.textY(), makecol(255, 255, 255))) << s.line;
    }
    destroy_bitmap(frame);
}

}  // namespace
