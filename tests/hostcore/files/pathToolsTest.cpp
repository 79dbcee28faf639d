// The path helpers every host shares: the parent and the last name of a path, and folders
// made the way mkdir -p makes them, with a reason a player can act on and the errno a
// caller that words its own message needs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pathTools.h"

TEST(pathToolsTest, parentAndLastPartSplitAtTheLastSlash) {
    const struct {
        std::string path, parent, last;
    } cases[] = {
        {"/usr/lib/korvath.so", "/usr/lib", "korvath.so"},
        {"games/korvath", "games", "korvath"},
        {"korvath.so", ".", "korvath.so"},
        {"/korvath.so", "/", "korvath.so"},
        {"/", "/", ""},
        {"games/", "games", ""},
        {"", ".", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathTools::parentOf(c.path), c.parent) << c.path;
        EXPECT_EQ(pathTools::lastPart(c.path), c.last) << c.path;
    }
}

namespace {

// A scratch folder holding a file, a folder and a link to nothing, removed afterwards.
class pathToolsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pathToolsTest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        FILE* f = std::fopen((root + "/file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);
        ASSERT_EQ(symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }
    std::string root;
};

}  // namespace

TEST_F(pathToolsFolderTest, makeFoldersMakesWhatIsMissingAndNamesWhatIsInTheWay) {
    const struct {
        std::string below;   // the folder asked for, below the scratch folder
        std::string inWay;   // empty when it is made, else what is named as in the way
        std::string reason;  // the end of the message
        int error;           // errno after a failure
    } cases[] = {
        {"/a/b/c", "", "", 0},
        {"/folder", "", "", 0},
        {"/folder/", "", "", 0},
        {"/folder/new", "", "", 0},
        {"/file", "/file", "it is a file, not a folder", EEXIST},
        {"/file/sub/deeper", "/file", "it is a file, not a folder", ENOTDIR},
        {"/dangling", "/dangling", "it is a link to nothing, not a folder", ENOENT},
        {"/dangling/sub", "/dangling", "it is a link to nothing, not a folder", ENOENT},
    };
    for (const auto& c : cases) {
        std::string error;
        errno = 0;
        bool made = pathTools::makeFolders(root + c.below, error);
        EXPECT_EQ(made, c.inWay.empty()) << c.below << ": " << error;
        if (c.inWay.empty()) {
            EXPECT_TRUE(pathTools::isFolder(root + c.below)) << c.below;
            continue;
        }
        EXPECT_EQ(error, "cannot create the folder " + root + c.inWay + ": " + c.reason) << c.below;
        EXPECT_EQ(errno, c.error) << c.below;
    }
    std::string error;
    EXPECT_FALSE(pathTools::makeFolders("", error));
    EXPECT_EQ(error, "no folder given");
}

TEST_F(pathToolsFolderTest, aFolderThatCannotBeWrittenGivesTheSystemsReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    ASSERT_EQ(chmod((root + "/folder").c_str(), 0555), 0);
    std::string error;
    errno = 0;
    EXPECT_FALSE(pathTools::makeFolders(root + "/folder/new/deeper", error));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(error, "cannot create the folder " + root + "/folder/new: " + std::strerror(EACCES));
    ASSERT_EQ(chmod((root + "/folder").c_str(), 0755), 0);
}
