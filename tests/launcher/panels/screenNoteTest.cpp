// The on-screen note: shown for exactly as many frames as asked, in a strip at the top,
// inside the screen; a new note replaces the old one.
#include "screenChecks.h"
#include "screenNote.h"
#include "uiTestSupport.h"

namespace {

int framesShown(screenNote& note, BITMAP* frame) {
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
        clear_to_color(frame, makecol(0, 0, 0));
        note.draw(frame);
        if (countColour(frame, 0, 0, 640, 40, makecol(255, 255, 255)) == 0) break;
        ++shown;
    }
    return shown;
}

TEST(screenNote, lastsTheFramesAskedFor) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    for (int frames : {1, 2, 60, screenNote::defaultFrames}) {
        screenNote note;
        note.show("Saved a snapshot", frames);
        EXPECT_EQ(framesShown(note, frame), frames);
        EXPECT_FALSE(note.showing());
    }
    screenNote none;
    none.show("never", 0);
    EXPECT_EQ(framesShown(none, frame), 0);
    destroy_bitmap(frame);
}

TEST(screenNote, showsItsTextInItsStrip) {
    BITMAP* frame = create_bitmap_ex(32, 640, 480);
    clear_to_color(frame, makecol(0, 0, 0));
    screenNote note;
    note.show("first", 5);
    note.draw(frame);
    note.show("Saved /root/Pictures/Korvath-20261217-093320.png", 5);
    EXPECT_EQ(note.text(), "Saved /root/Pictures/Korvath-20261217-093320.png");
    clear_to_color(frame, makecol(0, 0, 0));
    note.draw(frame);
    uiRect strip = note.area();
    EXPECT_TRUE(textAt(frame, uiRect(strip.x + 1, strip.y + 1, strip.w - 2, strip.h - 2), note.text(), strip.centreX(),
                       strip.textY(), makecol(255, 255, 255)));
    note.show(std::string(300, 'x'), 5);
    EXPECT_EQ(drawnOutside([&](BITMAP* b) { note.draw(b); }), 0);
    EXPECT_GE(note.area().x, 0);
    EXPECT_LE(note.area().right(), 639);
    destroy_bitmap(frame);
}

// Where an F12 snapshot went, in a deep folder: every character of the path shows, over as
// many lines as it takes, and on the title none of it covers the corner button, left of
// which the note keeps.
TEST(screenNote, aLongPathShowsWholeAndKeepsLeftOfWhatItIsAskedTo) {
    const std::string path =
        "Saved /home/a-player-with-a-long-name/.local/share/gamehost/Korvath/Korvath-20261217-093320.png";
    const int buttonX = 488;  // the title's "How to play (F1)"
    for (int rightEdge : {640, buttonX - 4}) {
        BITMAP* frame = create_bitmap_ex(32, 640, 480);
        clear_to_color(frame, makecol(0, 0, 0));
        screenNote note;
        note.show(path, 5);
        note.draw(frame, rightEdge);
        std::vector<std::string> lines = note.lines(rightEdge);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Saved");
        std::string shownPath;
        for (std::size_t i = 1; i < lines.size(); ++i) shownPath += lines[i];
        EXPECT_EQ("Saved " + shownPath, path) << "every character of the path";
        uiRect strip = note.area(rightEdge);
        EXPECT_GE(strip.x, 0) << rightEdge;
        EXPECT_LT(strip.right(), rightEdge) << rightEdge;
        EXPECT_EQ(countColour(frame, rightEdge, 0, 640 - rightEdge, 40, makecol(255, 255, 255)), 0)
            << "nothing right of " << rightEdge;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int y = strip.y + 4 + 10 * static_cast<int>(i);
            EXPECT_TRUE(textAt(frame, uiRect(strip.x + 1, y - 1, strip.w - 2, 10), lines[i], strip.centreX(), y,
                               makecol(255, 255, 255)))
                << lines[i];
        }
        destroy_bitmap(frame);
    }
}

}  // namespace
