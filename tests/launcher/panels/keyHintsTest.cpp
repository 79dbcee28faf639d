// Each panel says the keys of the device in use, where it says it, within its panel; the
// keyboard's hints name Enter, a pad's its buttons; and which device is in use follows
// what the player touched last.
#include <functional>

#include "deviceTracker.h"
#include "gameOverPanel.h"
#include "keyHints.h"
#include "nameEntry.h"
#include "pausePanel.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "screenChecks.h"
#include "uiTestSupport.h"

namespace {

// What each panel says it takes, drawn where it says it, for each device.
struct hintCase {
    // Names the case in failure messages, since several cases share one panel.
    const char* what;
    std::function<void(BITMAP*, inputDevice)> draw;
    // The text expected for a device. It comes from the same keyHints functions for the check and
    // the length limit, so rewording a hint there needs no change here as long as the panel draws
    // that wording.
    std::function<std::string(inputDevice)> hint;
    // Top of the hint's text row in frame coordinates, not relative to the panel.
    int y;
    uiRect panel;
};

// Each panel is drawn on a blank frame once per device, and the pixels at the expected row are
// compared with the hint's text. A panel that ignores the device, or draws its hint on another
// row, fails here.
TEST(keyHintsShown, eachPanelSaysTheKeysOfTheDeviceInUse) {
    pausePanel pause;
    quitQuestion question;
    std::vector<scoreEntry> entries = {{900, "Ada", "2026-12-17T09:33:20Z"}};
    gameOverPanel over(500, entries);
    // The place counts from zero: 2 here is the "3rd" that the name ask case expects.
    nameEntry name(2);
    scoreView table("Korvath", entries);
    // The lambdas hold the panels above by reference, so those must outlive this table. Rows and
    // panel rectangles are worked out once, here, before anything is drawn.
    hintCase cases[] = {
        {"pause", [&](BITMAP* b, inputDevice d) { pause.draw(b, -1, -1, d); }, keyHints::pauseChoice, pause.hintY(),
         pause.panel()},
        {"pause keys", [&](BITMAP* b, inputDevice d) { pause.draw(b, -1, -1, d); }, keyHints::pauseKeys,
         pause.hintY() + 14, pause.panel()},
        {"question", [&](BITMAP* b, inputDevice d) { question.draw(b, -1, -1, d); }, keyHints::question,
         question.hintY(), question.panel()},
        {"game over", [&](BITMAP* b, inputDevice d) { over.draw(b, -1, -1, d); }, keyHints::gameOver,
         over.panel().y + 332, over.panel()},
        {"name keys", [&](BITMAP* b, inputDevice d) { name.draw(b, -1, -1, d); }, keyHints::nameKeys,
         name.panel().y + 84, name.panel()},
        {"name ask", [&](BITMAP* b, inputDevice d) { name.draw(b, -1, -1, d); },
         [](inputDevice d) { return keyHints::nameAsk(d, "3rd"); }, name.panel().y + 36, name.panel()},
        {"scores", [&](BITMAP* b, inputDevice d) { table.draw(b, -1, -1, d); },
         [](inputDevice d) { return keyHints::scores(d, false); }, table.table().bottom() + 28, table.panel()},
    };
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    for (const hintCase& c : cases) {
        std::string keyboard = c.hint(inputDevice::keyboard), pad = c.hint(inputDevice::gamepad);
        EXPECT_NE(keyboard, pad) << c.what << ": a pad has no Enter or Esc to name";
        // The mouse has no wording of its own to prove different, but its hint must still fit and
        // be drawn.
        for (inputDevice device : {inputDevice::keyboard, inputDevice::gamepad, inputDevice::mouse}) {
            std::string hint = c.hint(device);
            // A character is 8 pixels wide and 16 pixels of the panel stay free: a panel 320 wide
            // takes at most 38 characters, 304 pixels.
            EXPECT_LE(static_cast<int>(hint.size()) * 8, c.panel.w - 16) << c.what << ": " << hint;
            // A device may have nothing to say on a line; there is then no text to look for.
            if (hint.empty()) continue;
            // Without this, the hint drawn for the previous device or panel could still be on the
            // frame and be found.
            clear_to_color(frame, makecol(0, 0, 0));
            c.draw(frame, device);
            // One text row high, and two pixels in from the panel's left and right edges.
            uiRect line(c.panel.x + 2, c.y, c.panel.w - 4, 8);
            // 320 is the middle of the 640-pixel frame. Either grey or white will do, so a case
            // need not say which colour its panel uses.
            bool shown = textAt(frame, line, hint, 320, c.y, makecol(170, 170, 170)) ||
                         textAt(frame, line, hint, 320, c.y, makecol(255, 255, 255));
            EXPECT_TRUE(shown) << c.what << ": " << hint;
        }
    }
    destroy_bitmap(frame);
}

TEST(keyHintsText, nameTheKeysAndButtonsThatWork) {
    // The keyboard's hints name Enter, the pad's its accept button, for every screen with
    // a choice; no pad hint names a key the pad does not have.
    std::vector<std::string> keyboard = {keyHints::title(inputDevice::keyboard, true, false, true),
                                         keyHints::howTo(inputDevice::keyboard, false),
                                         keyHints::scores(inputDevice::keyboard, true),
                                         keyHints::pauseChoice(inputDevice::keyboard),
                                         keyHints::question(inputDevice::keyboard),
                                         keyHints::gameOver(inputDevice::keyboard)};
    // The name keys are checked for the pad alone; the keyboard's list makes no demand on them.
    std::vector<std::string> pad = {keyHints::title(inputDevice::gamepad, true, false, true),
                                    keyHints::howTo(inputDevice::gamepad, false),
                                    keyHints::scores(inputDevice::gamepad, true),
                                    keyHints::pauseChoice(inputDevice::gamepad),
                                    keyHints::question(inputDevice::gamepad),
                                    keyHints::gameOver(inputDevice::gamepad),
                                    keyHints::nameKeys(inputDevice::gamepad)};
    for (const std::string& hint : keyboard) EXPECT_NE(hint.find("Enter"), std::string::npos) << hint;
    for (const std::string& hint : pad) {
        // The colon makes the button count only where it labels something, not where its name
        // merely turns up in the text.
        EXPECT_NE(hint.find(std::string(keyHints::padAccept) + ":"), std::string::npos) << hint;
        for (const char* key : {"Enter", "Esc", "Tab", "Type"}) EXPECT_EQ(hint.find(key), std::string::npos) << hint;
    }
}

// One tracker goes through all the steps, so each row starts from what the rows before it left
// behind; moving or adding a row can change what later ones should expect.
TEST(deviceTracking, followsWhatThePlayerUsedLast) {
    // The kind picks the call: m for the mouse, k for a key, p for the pad, and - for none, which
    // checks the starting state. The position and buttons are read for m only.
    struct step { const char* what; char kind; int x, y, buttons; inputDevice after; };
    // Near the end, button 1 is still down when the pad takes over, so seeing 1 again, then 0,
    // leaves the pad in use; going from 0 to 2 is a new click and brings the mouse back.
    step steps[] = {
        {"the keyboard at first", '-', 0, 0, 0, inputDevice::keyboard},
        {"the pointer's first place is no move", 'm', 100, 100, 0, inputDevice::keyboard},
        {"a mouse lying still", 'm', 100, 100, 0, inputDevice::keyboard},
        {"a move", 'm', 101, 100, 0, inputDevice::mouse},
        {"a key", 'k', 0, 0, 0, inputDevice::keyboard},
        {"the mouse still again", 'm', 101, 100, 0, inputDevice::keyboard},
        {"a click without a move", 'm', 101, 100, 1, inputDevice::mouse},
        {"a pad button", 'p', 0, 0, 0, inputDevice::gamepad},
        {"a button held is no new click", 'm', 101, 100, 1, inputDevice::gamepad},
        {"let go", 'm', 101, 100, 0, inputDevice::gamepad},
        {"another button", 'm', 101, 100, 2, inputDevice::mouse},
    };
    deviceTracker devices;
    for (const step& s : steps) {
        if (s.kind == 'm') devices.sawMouse(s.x, s.y, s.buttons);
        if (s.kind == 'k') devices.sawKey();
        if (s.kind == 'p') devices.sawGamepad();
        EXPECT_EQ(devices.last(), s.after) << s.what;
    }
}

}  // namespace
