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

namespace {

// A prefix laid out as an install puts the game (the places the build compiled in) and,
// beside it, a build's run/ folder; `file` makes a file and the folders above it.
class layouts : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gameLocationLayouts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char* canonical = realpath(pattern, nullptr);
        ASSERT_NE(canonical, nullptr);
        top = canonical;
        std::free(canonical);
        programs = top + "/usr/games";
        file(programs + "/gamehost");
        file(top + "/run/gamehost");
        file(top + "/run/games/korvath/korvath.so");
        file(top + "/other/korvath.so");
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + top + "'").c_str()), 0); }
    void file(const std::string& path) {
        ASSERT_EQ(std::system(("mkdir -p \"$(dirname '" + path + "')\" && touch '" + path + "'").c_str()), 0);
    }
    // The installed plug-in and data root, named plainly.
    std::string installedPlugin() const { return top + "/usr/lib/games/korvath/korvath.so"; }
    std::string installedData() const { return top + "/usr/share"; }
    std::string top, programs;
};

}  // namespace

TEST_F(layouts, theCompiledInPlacesAreThoseOfDebiansGames) {
    // The build's defaults, which the rest of these cases lay their prefix out by.
    EXPECT_STREQ(gameLocation::pluginFromProgram(), "../lib/games/korvath/korvath.so");
    EXPECT_STREQ(gameLocation::dataRootFromProgram(), "../share");
}

TEST_F(layouts, eachLayoutFindsItsGameAndData) {
    file(installedPlugin());
    file(installedData() + "/games/korvath/korvath.dat");
    ASSERT_EQ(symlink(installedPlugin().c_str(), (top + "/linked.so").c_str()), 0);
    const struct {
        const char* what;
        std::string programFolder, requested, plugin, dataRoot, companion;
    } cases[] = {
        {"a build's run/ folder keeps everything beside the launcher", top + "/run", "",
         top + "/run/games/korvath/korvath.so", top + "/run", top + "/run/games/korvath/korvath.so"},
        {"an install keeps the plug-in with the programs' libraries, its files with the data", programs, "",
         installedPlugin(), installedData(), installedData() + "/games/korvath/korvath.so"},
        {"the installed plug-in named by --game still finds its data", programs, installedPlugin(),
         installedPlugin(), installedData(), installedData() + "/games/korvath/korvath.so"},
        {"so does a link to it", programs, top + "/linked.so", installedPlugin(), installedData(),
         installedData() + "/games/korvath/korvath.so"},
        {"another plug-in keeps its own folder", programs, top + "/other/korvath.so", top + "/other/korvath.so",
         top + "/other", top + "/other/korvath.so"},
    };
    for (const auto& c : cases) {
        gameLocation location;
        ASSERT_TRUE(location.resolve(c.requested, c.programFolder)) << c.what << ": " << location.error;
        EXPECT_EQ(location.pluginPath, c.plugin) << c.what;
        EXPECT_EQ(location.dataRoot, c.dataRoot) << c.what;
        EXPECT_EQ(location.companionPath, c.companion) << c.what;
    }
    EXPECT_FALSE(gameLocation::installed(top + "/run"));
    EXPECT_TRUE(gameLocation::installed(programs));
    EXPECT_EQ(gameLocation::dataRootFor(programs), installedData());
    EXPECT_EQ(gameLocation::dataRootFor(top + "/run"), top + "/run");
}

TEST_F(layouts, aMissingInstalledPlugInIsNamedWhereItBelongs) {
    file(installedData() + "/games/korvath/korvath.dat");
    ASSERT_EQ(std::system(("mkdir -p '" + top + "/usr/lib/games/korvath'").c_str()), 0);
    gameLocation location;
    ASSERT_TRUE(location.resolve("", programs));
    // Named plainly, not by the way up from the programs' folder, for the failure to load it.
    EXPECT_EQ(location.pluginPath, installedPlugin());
    EXPECT_EQ(location.dataRoot, installedData());
}

TEST_F(layouts, aHostInTheDataRootReadsTheGamesDatafile) {
    // The game names its datafile from the working folder, which the launcher makes the data root.
    file(installedPlugin());
    file(installedData() + "/games/korvath/korvath.dat");
    gameLocation location;
    ASSERT_TRUE(location.resolve("", programs));
    struct stat datafile;
    EXPECT_EQ(stat((location.dataRoot + "/games/korvath/korvath.dat").c_str(), &datafile), 0);
}
