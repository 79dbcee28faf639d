// A game that cannot run: a missing or damaged datafile, or an 8-bit screen. The game
// must still be created, refuse to start with a one-line reason, show that reason, answer
// every other call harmlessly and leave no tick behind.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "plugin/korvathFixture.h"
#include "world/pictureCheck.h"
#include "world/scratchGame.h"
#include "world/tickProbe.h"

namespace {

// Everything a host may do with a game that has no world.
void expectRefusedGame(Korvath& game, int timersBefore) {
    ASSERT_EQ(game.world, nullptr);
    EXPECT_EQ(registeredTimers(), timersBefore) << "a game that cannot run must not start the game time";
    EXPECT_STREQ(game.GetName(), "Korvath");
    EXPECT_EQ(game.GetOptions(), optionTable);

    allegro_error[0] = '\0';
    EXPECT_FALSE(game.Start());
    std::string reason = allegro_error;
    EXPECT_FALSE(reason.empty()) << "Start must say why it refuses";
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_LE(text_length(font, reason.c_str()), 640) << "the reason must fit on the screen: " << reason;

    EXPECT_TRUE(game.Update());
    EXPECT_TRUE(game.Update());
    EXPECT_EQ(game.GetScore(), 0);
    game.Pause();
    game.Resume();
    game.End();
    EXPECT_TRUE(game.Update());
    EXPECT_EQ(registeredTimers(), timersBefore);

    // The frame is black but for the reason, one line of white text centred across the screen.
    int black = makecol(0, 0, 0), white = makecol(255, 255, 255);
    testBitmap frame = canvas(640, 480, makecol(90, 30, 60));
    game.Draw(frame.get());
    int top = -1;
    for (int y = 0; y < 480 && top < 0; ++y)
        for (int x = 0; x < 640; ++x)
            if (getpixel(frame.get(), x, y) == white) {
                top = y;
                break;
            }
    ASSERT_GE(top, 0) << "no text on the frame";
    EXPECT_GT(top, 160);
    EXPECT_LT(top, 320) << "the reason belongs in the middle of the screen";
    testBitmap wanted = canvas(640, 480, black);
    // Some glyphs have an empty top row; try the text's top at that row and the one above.
    bool matched = false;
    for (int y = top; y >= top - 1 && !matched; --y) {
        clear_to_color(wanted.get(), black);
        textout_centre_ex(wanted.get(), font, reason.c_str(), 320, y, white, -1);
        matched = firstDifference(frame.get(), wanted.get()).empty();
    }
    EXPECT_TRUE(matched) << "the frame should show exactly \"" << reason << "\" centred on x = 320";

    // A second frame into a smaller bitmap is clipped, not a crash.
    testBitmap small = canvas(100, 40, 0);
    game.Draw(small.get());
}

class BrokenSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        timersBefore = registeredTimers();
        mouse_x = 320;
        mouse_y = 200;
        mouse_b = 0;
    }
    void TearDown() override {
        set_color_depth(32);
        mouse_x = mouse_y = 0;
    }
    savedOptions keep;
    int timersBefore = 0;
};

// A datafile with the layout the game needs except that position `at` holds `kind`.
std::string datafileWithWrongKindAt(int at, const char* kind) {
    scratch::datafileBytes file;
    for (int i = 0; i < 29; ++i) {
        bool wantPicture = i < 24;
        std::string k = i == at ? kind : wantPicture ? "picture" : "sound";
        if (k == "picture")
            file.addBitmap(32, 6, 6, i);
        else if (k == "sound")
            file.addSample(8, false, 11025, 50, i);
        else
            file.addObject("DATA", "not a picture, not a sound");
    }
    return file.bytes();
}

struct faultCase {
    const char* name;
    bool writeFile;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const faultCase& c) { return out << c.name; }

class DatafileFaultTest : public BrokenSetupTest, public ::testing::WithParamInterface<faultCase> {};

TEST_P(DatafileFaultTest, TheGameIsCreatedButRefusesToStart) {
    const faultCase& c = GetParam();
    scratch::scratchFolder folder;
    if (c.writeFile) folder.writeDatafile(c.bytes);
    Korvath game;
    expectRefusedGame(game, timersBefore);
}

std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 4000; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DatafileFaultTest,
    ::testing::Values(faultCase{"missing", false, ""}, faultCase{"empty", true, ""},
                      faultCase{"garbage", true, garbage()},
                      faultCase{"unpacked header only", true, "slh."},
                      faultCase{"no objects", true, scratch::gameDatafile(0, 0).bytes()},
                      faultCase{"pictures only", true, scratch::gameDatafile(24, 0).bytes()},
                      faultCase{"28 objects", true, scratch::gameDatafile(24, 4).bytes()},
                      faultCase{"sound at picture 5", true, datafileWithWrongKindAt(5, "sound")},
                      faultCase{"sound at picture 0", true, datafileWithWrongKindAt(0, "sound")},
                      faultCase{"picture at sound 26", true, datafileWithWrongKindAt(26, "picture")},
                      faultCase{"binary at picture 23", true, datafileWithWrongKindAt(23, "binary")},
                      faultCase{"binary at sound 28", true, datafileWithWrongKindAt(28, "binary")}),
    [](const ::testing::TestParamInfo<faultCase>& info) {
        std::string name;
        for (char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(BrokenSetupTest, AWellFormedScratchDatafileRuns) {
    // The same scratch mechanism with a good file: the refusals above are the file's fault.
    scratch::scratchFolder folder;
    folder.writeDatafile(datafileWithWrongKindAt(-1, ""));
    Korvath game;
    ASSERT_NE(game.world, nullptr) << game.problem;
    game.world->gameClock->setStopped(true);
    EXPECT_TRUE(game.Start());
    EXPECT_FALSE(game.Update());
}

TEST_F(BrokenSetupTest, AnEightBitScreenIsRefused) {
    set_color_depth(8);
    Korvath game;
    set_color_depth(32);
    expectRefusedGame(game, timersBefore);
}

// Where the test keeps the truncated datafile for the child process that reads it.
const char* const truncatedFolderVariable = "KORVATH_TEST_TRUNCATED_FOLDER";

class TruncatedDatafileTest : public BrokenSetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(TruncatedDatafileTest, IsRefusedWithoutACrash) {
    // The game is built in a child process (this program run again for this test only), so
    // a crash there fails the test instead of ending the whole program. The parent makes the
    // scratch folder and names it in the environment; the child only reads it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* shared = std::getenv(truncatedFolderVariable);
    std::unique_ptr<scratch::scratchFolder> folder;
    std::string path;
    if (shared) {
        path = shared;
    } else {
        std::string whole = scratch::gameDatafile().bytes();
        // A positive cut counts bytes from the start, a negative one from the end; 0 is halfway.
        size_t cut = GetParam() > 0   ? static_cast<size_t>(GetParam())
                     : GetParam() < 0 ? whole.size() + GetParam()
                                      : whole.size() / 2;
        folder = std::make_unique<scratch::scratchFolder>();
        folder->writeDatafile(whole.substr(0, cut));
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        path = here;
        setenv(truncatedFolderVariable, here, 1);
    }
    EXPECT_EXIT(
        {
            if (chdir(path.c_str()) != 0) _exit(2);
            Korvath game;
            bool refused = game.world == nullptr && !game.Start() && game.Update();
            _exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "a datafile cut at " << GetParam();
    unsetenv(truncatedFolderVariable);
}

// Cut right after the file magic (a file the loader itself rejects, which also shows that the
// child process runs the check), inside the first object's header, halfway, and three bytes
// short of the end.
INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedDatafileTest, ::testing::Values(4, 14, 0, -3));

}  // namespace
