// Where a game is found, and how its refusal names the files it means: from the data root
// the launcher works in, a relative path is named in full, since the player reading the
// message may stand anywhere else.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "gameLocation.h"

namespace {

// A data root with games/korvath/ in it, made the working folder for the test's length.
class dataRoot : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gameLocationTest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char* canonical = realpath(pattern, nullptr);
        ASSERT_NE(canonical, nullptr);
        root = canonical;
        std::free(canonical);
        ASSERT_EQ(mkdir((root + "/games").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root + "/games/korvath").c_str(), 0755), 0);
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        before = here;
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(before.c_str()), 0);
        rmdir((root + "/games/korvath").c_str());
        rmdir((root + "/games").c_str());
        rmdir(root.c_str());
    }
    std::string root, before;
};

}  // namespace

TEST_F(dataRoot, pathsIntoTheRootAreNamedInFull) {
    const struct {
        std::string reason, said;
    } cases[] = {
        {"damaged datafile games/korvath/korvath.dat: object 3 is not a picture",
         "damaged datafile " + root + "/games/korvath/korvath.dat: object 3 is not a picture"},
        // A file that is missing is still under a folder that is there.
        {"cannot open games/korvath/gone.dat", "cannot open " + root + "/games/korvath/gone.dat"},
        {"games/a.dat and games/b.dat.", root + "/games/a.dat and " + root + "/games/b.dat."},
        {"in 'games/korvath/x' (twice)", "in '" + root + "/games/korvath/x' (twice)"},
        {"(games/x)", "(" + root + "/games/x)"},
        // Words that only look like paths stay as they are.
        {"needs 15/16 bits and/or sound", "needs 15/16 bits and/or sound"},
        {"/opt/games/korvath.dat is absolute", "/opt/games/korvath.dat is absolute"},
        {"x.games/korvath", "x.games/korvath"},
        {"nogames/korvath", "nogames/korvath"},
        {"games", "games"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(gameLocation::withFullPaths(c.reason), c.said) << c.reason;
}

TEST_F(dataRoot, aRefusalNamesTheGameAndAlwaysGivesAReason) {
    EXPECT_EQ(gameLocation::startRefusal("Korvath", "cannot load games/korvath/korvath.dat"),
              "cannot start Korvath: cannot load " + root + "/games/korvath/korvath.dat");
    EXPECT_EQ(gameLocation::startRefusal("Korvath", ""), "cannot start Korvath: no reason given");
    EXPECT_EQ(gameLocation::startRefusal("Korvath", nullptr), "cannot start Korvath: no reason given");
    EXPECT_EQ(gameLocation::startRefusal("", "too dark"), "cannot start the game: too dark");
}
