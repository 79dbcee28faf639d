// The binding table: what a person writes in [controls] reads on its own line by line, a
// key another action has or the launcher keeps is refused, the defaults come back, and only
// what the player changed is written.
#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controlBindings.h"
#include "keyNames.h"
#include "launcherSettings.h"
#include "scratchFolder.h"

namespace {

using cb = controlBindings;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(keyNames, readAsAPersonTypesThemAndRoundTrip) {
    struct typed {
        const char* text;
        int code;
    };
    const typed cases[] = {{"z", KEY_Z}, {"Z", KEY_Z}, {"KEY_Z", KEY_Z}, {" lshift ", KEY_LSHIFT},
                           {"Up", KEY_UP}, {"7", KEY_7}, {"f5", KEY_F5}, {"3_pad", KEY_3_PAD},
                           {"space", KEY_SPACE}, {"", 0}, {"nosuchkey", 0}, {"ZZ", 0}};
    for (const typed& c : cases) EXPECT_EQ(keyNames::code(c.text), c.code) << c.text;
    for (int code = 1; code < KEY_MAX; ++code) {
        std::string name = keyNames::name(code);
        if (!name.empty()) {
            EXPECT_EQ(keyNames::code(name), code) << name;
        }
    }
}

TEST(controlBindings, defaultsUseNoneOfTheLaunchersKeysAndNoKeyTwice) {
    cb b;
    EXPECT_TRUE(b.atDefaults());
    EXPECT_EQ(b.name(cb::up), "UP");
    EXPECT_EQ(b.name(cb::left2), "A");
    EXPECT_EQ(b.name(cb::fireLeft), "Z");
    EXPECT_EQ(b.name(cb::padFireLeft), "button 1");
    for (int a = 0; a < cb::actionCount; ++a) {
        for (int other = 0; other < cb::actionCount; ++other) {
            if (a == other || cb::about(cb::action(a)).group != cb::about(cb::action(other)).group) continue;
            EXPECT_NE(b.code(cb::action(a)), b.code(cb::action(other)))
                << cb::about(cb::action(a)).key << " and " << cb::about(cb::action(other)).key;
        }
        if (cb::isPad(cb::action(a))) continue;
        for (int kept : {KEY_P, KEY_M, KEY_ESC, KEY_F1, KEY_F11, KEY_F12}) EXPECT_NE(b.code(cb::action(a)), kept);
    }
}

TEST(controlBindings, aKeyTakenOrKeptIsRefusedWithAWord) {
    struct attempt {
        cb::action what;
        int code;
        cb::outcome expected;
        const char* word;  // part of what the page says; empty: nothing
    };
    const attempt cases[] = {
        {cb::fireLeft, KEY_Q, cb::outcome::taken, ""},
        {cb::fireLeft, KEY_Q, cb::outcome::unchanged, ""},
        {cb::fireRight, KEY_Q, cb::outcome::clash, "Q is already Left turret"},
        {cb::up, KEY_P, cb::outcome::reserved, "P is the launcher's key for pause"},
        {cb::silo, KEY_F12, cb::outcome::reserved, "snapshots"},
        {cb::silo, KEY_ESC, cb::outcome::reserved, "quit question"},
        {cb::silo, KEY_PRTSCR, cb::outcome::unknown, "cannot be used"},
        {cb::padSilo, 0, cb::outcome::clash, "button 1 is already Pad: left turret"},
        // The screens' buttons are another group: accept may share a fire button.
        {cb::padAccept, 4, cb::outcome::taken, ""},
        {cb::padPause, 40, cb::outcome::unknown, "cannot be used"},
    };
    cb b;
    for (const attempt& c : cases) {
        std::string word;
        EXPECT_EQ(b.assign(c.what, c.code, word), c.expected) << cb::about(c.what).key << " " << c.code;
        if (*c.word)
            EXPECT_NE(word.find(c.word), std::string::npos) << word;
        else
            EXPECT_EQ(word, "");
    }
    EXPECT_EQ(b.code(cb::fireLeft), KEY_Q);
    EXPECT_EQ(b.code(cb::fireRight), KEY_X);
    EXPECT_EQ(b.code(cb::silo), KEY_C);
    EXPECT_FALSE(b.atDefaults());
    b.restoreDefaults();
    EXPECT_TRUE(b.atDefaults());
    EXPECT_EQ(b.code(cb::fireLeft), KEY_Z);
    EXPECT_EQ(b.code(cb::padAccept), 0);
}

TEST(controlBindings, eachLineReadsOnItsOwnAndABadOneIsKeptAndSaidOnce) {
    scratchFolder here;
    here.write("gamehost.cfg",
               "[gamehost]\nformat = 1\n[controls]\nfire_left = q\nup = key_i\nsilo = nonsense\n"
               "down = P\npad_silo = button 4\npad_pause = 99\n# a comment\n");
    launcherSettings settings(here / "gamehost.cfg");
    ASSERT_TRUE(settings.load());
    cb b;
    EXPECT_FALSE(b.read(settings));
    EXPECT_EQ(b.code(cb::fireLeft), KEY_Q);
    EXPECT_EQ(b.code(cb::up), KEY_I);
    EXPECT_EQ(b.code(cb::padSilo), 3);
    // The three that do not read are at their defaults, in one warning.
    EXPECT_EQ(b.code(cb::silo), KEY_C);
    EXPECT_EQ(b.code(cb::down), KEY_DOWN);
    EXPECT_EQ(b.code(cb::padPause), 7);
    EXPECT_NE(b.warning.find("down = P (and 2 more)"), std::string::npos) << b.warning;
    EXPECT_EQ(b.warning.find('\n'), std::string::npos);

    // A change of the player's is written; the lines that did not read stay as they were.
    std::string word;
    ASSERT_EQ(b.assign(cb::fireRight, KEY_E, word), cb::outcome::taken);
    b.write(settings);
    ASSERT_TRUE(settings.save()) << settings.error;
    std::string text = fileText(here / "gamehost.cfg");
    for (const char* line : {"fire_left = q\n", "up = key_i\n", "silo = nonsense\n", "down = P\n", "pad_pause = 99\n",
                             "fire_right = E\n", "# a comment\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    // The defaults back: no line is needed for them, and the file reads as the defaults.
    b.restoreDefaults();
    b.write(settings);
    ASSERT_TRUE(settings.save()) << settings.error;
    launcherSettings again(here / "gamehost.cfg");
    ASSERT_TRUE(again.load());
    cb reread;
    reread.read(again);
    EXPECT_TRUE(reread.atDefaults());
    EXPECT_EQ(fileText(here / "gamehost.cfg").find("fire_left"), std::string::npos);
}

TEST(controlBindings, aFileThatMovesTwoKeysAroundReadsWhateverItsOrder) {
    // Left moved off A first, then Up onto it: the Controls page writes both lines.
    for (const char* lines : {"up = A\nleft2 = J\n", "left2 = J\nup = A\n"}) {
        scratchFolder here;
        here.write("gamehost.cfg", std::string("[controls]\n") + lines);
        launcherSettings settings(here / "gamehost.cfg");
        ASSERT_TRUE(settings.load());
        cb b;
        EXPECT_TRUE(b.read(settings)) << b.warning;
        EXPECT_EQ(b.code(cb::up), KEY_A);
        EXPECT_EQ(b.code(cb::left2), KEY_J);
    }
    // Two lines that give one key to two actions: the one that clashes takes its default.
    scratchFolder here;
    here.write("gamehost.cfg", "[controls]\nup = J\ndown = J\n");
    launcherSettings settings(here / "gamehost.cfg");
    ASSERT_TRUE(settings.load());
    cb b;
    EXPECT_FALSE(b.read(settings));
    EXPECT_NE(b.code(cb::up), b.code(cb::down));
}

TEST(controlBindings, theHelpNamesTheCurrentKeys) {
    cb b;
    std::string word;
    ASSERT_EQ(b.assign(cb::fireLeft, KEY_Q, word), cb::outcome::taken);
    std::string help = b.summary();
    std::size_t start = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start))
        EXPECT_LE(end - start, 86u) << help.substr(start, end - start);
    // Lines as wide as the rest of --help, read here as one text.
    for (char& c : help) c = c == '\n' ? ' ' : c;
    EXPECT_NE(help.find("Q fires the left turret"), std::string::npos) << help;
    EXPECT_NE(help.find("UP/W"), std::string::npos) << help;
    EXPECT_EQ(help.find("Z fires"), std::string::npos) << help;
}

}  // namespace
