// M on a disk where the settings cannot be saved: the player hears of it on the screen, once,
// and not only on standard error, where nobody at the game looks.
#include <gtest/gtest.h>

#include <string>

#include "scratchFolder.h"
#include "launcherMute.h"
#include "launcherSettings.h"
#include "screenNote.h"

namespace {

TEST(launcherMute, aChoiceThatCannotBeSavedIsSaidOnTheScreenOnce) {
    scratchFolder here;
    // A file where the settings' folder should be: no save can make it.
    here.write("config", "a file, not a folder");
    launcherSettings settings(here / "config/gamehost/gamehost.cfg");
    settings.load();  // nothing to read there either
    launcherMute mute(&settings);
    screenNote note;

    mute.toggle(note);
    EXPECT_TRUE(mute.muted());
    EXPECT_NE(note.text().find("cannot save the settings"), std::string::npos) << note.text();
    // The same failure again: the sound's own note this time, not the same complaint.
    mute.toggle(note);
    EXPECT_FALSE(mute.muted());
    EXPECT_EQ(note.text(), "Sound on");
}

}  // namespace
