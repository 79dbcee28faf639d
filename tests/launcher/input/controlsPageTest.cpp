// The Controls page: a line chosen by key or click waits for the new key, which binds it or
// is refused with a word; Esc keeps the old key; the defaults line puts every key back.
#include <allegro.h>
#include <gtest/gtest.h>

#include "controlsPage.h"

namespace {

uiEvent press(int code) { return uiEvent::keyPress(code); }

TEST(controlsPage, aChosenLineTakesTheNextKeyThatGoesDown) {
    controlBindings bindings;
    controlsPage page(bindings, nullptr);
    page.open();
    // Down to the left turret's line, Enter, and the Enter still held does not bind.
    for (int i = 0; i < controlBindings::fireLeft; ++i) page.handle(press(KEY_DOWN));
    page.keysDown({KEY_ENTER});
    EXPECT_EQ(page.handle(press(KEY_ENTER)), uiAction::none);
    EXPECT_TRUE(page.waitingForKey());
    page.keysDown({KEY_ENTER});
    EXPECT_TRUE(page.waitingForKey());
    // The buffer's keys are only swallowed while it waits: Esc there does not leave.
    EXPECT_EQ(page.handle(press(KEY_ESC)), uiAction::none);
    page.keysDown({KEY_ENTER, KEY_Q});
    EXPECT_FALSE(page.waitingForKey());
    EXPECT_EQ(bindings.code(controlBindings::fireLeft), KEY_Q);
    EXPECT_TRUE(page.takeChanged());
    EXPECT_FALSE(page.takeChanged());
    EXPECT_NE(page.word().find("Q"), std::string::npos);
}

TEST(controlsPage, aClashIsRefusedWithAWordAndEscKeepsTheOldKey) {
    controlBindings bindings;
    controlsPage page(bindings, nullptr);
    page.open();
    uiRect fireRight = controlsPage::line(controlBindings::fireRight);
    page.handle(uiEvent::mouseClick(fireRight.x + 5, fireRight.y + 5));
    ASSERT_TRUE(page.waitingForKey());
    page.keysDown({KEY_Z});
    EXPECT_EQ(bindings.code(controlBindings::fireRight), KEY_X);
    EXPECT_NE(page.word().find("Z is already Left turret"), std::string::npos) << page.word();
    EXPECT_FALSE(page.takeChanged());
    page.keysDown({});
    page.handle(press(KEY_ENTER));
    page.keysDown({KEY_ESC});
    EXPECT_FALSE(page.waitingForKey());
    EXPECT_EQ(bindings.code(controlBindings::fireRight), KEY_X);
    // Not waiting, Esc goes back to the title.
    page.keysDown({});
    EXPECT_EQ(page.handle(press(KEY_ESC)), uiAction::title);
}

TEST(controlsPage, padLinesTakeAButtonAndTheDefaultsLinePutsAllBack) {
    controlBindings bindings;
    controlsPage page(bindings, nullptr);
    page.open();
    uiRect silo = controlsPage::line(controlBindings::padSilo);
    page.handle(uiEvent::mouseClick(silo.x + 1, silo.y + 1));
    EXPECT_TRUE(page.waitingForPad());
    page.keysDown({KEY_Q});  // a key does not bind a pad button
    EXPECT_TRUE(page.waitingForPad());
    page.padButton(9);
    EXPECT_FALSE(page.waitingForPad());
    EXPECT_EQ(bindings.code(controlBindings::padSilo), 9);
    EXPECT_TRUE(page.takeChanged());
    uiRect defaults = controlsPage::line(controlBindings::actionCount);
    page.handle(uiEvent::mouseClick(defaults.x + 1, defaults.y + 1));
    EXPECT_TRUE(bindings.atDefaults());
    EXPECT_TRUE(page.takeChanged());
    uiRect back = controlsPage::line(controlBindings::actionCount + 1);
    EXPECT_EQ(page.handle(uiEvent::mouseClick(back.x + 1, back.y + 1)), uiAction::title);
}

TEST(controlsPage, drawsEveryLineInsideTheScreen) {
    controlBindings bindings;
    controlsPage page(bindings, nullptr);
    EXPECT_LE(controlsPage::line(controlsPage::lineCount()).bottom() + 32, 467);
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    ASSERT_NE(frame, nullptr);
    clear_bitmap(frame);
    page.draw(frame, 100, 100);
    // The chosen first line's band is drawn.
    uiRect first = controlsPage::line(0);
    EXPECT_EQ(getpixel(frame, first.right() - 2, first.y + 1), uiStyle::band(frame));
    destroy_bitmap(frame);
}

}  // namespace
