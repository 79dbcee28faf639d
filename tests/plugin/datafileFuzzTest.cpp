// Damaged datafiles as a whole (cut short, bytes flipped, files that are not files): the
// game either refuses to start with a reason or runs, and never crashes, aborts or hangs on
// them. Every case is one file read once, so each ends by construction. Files with single
// fields crafted wrong are in craftedDatafileTest and craftedLoadableKindsTest.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/datafileFuzzFixture.h"
#include "plugin/korvathFixture.h"
#include "world/scratchGame.h"

namespace {

using namespace datafileFuzz;

const layout layouts[] = {plain, packedWhole, packedObjects};
const char* const layoutNames[] = {"plain", "packed whole", "packed objects"};

TEST(DatafileFuzzTest, EveryLayoutOfTheGoodFileRuns) {
    scratch::scratchFolder folder;
    for (layout how : layouts) {
        SCOPED_TRACE(layoutNames[how]);
        EXPECT_TRUE(playOnBytes(folder, datafile().bytes(how), layoutNames[how]).ran);
    }
}

TEST(DatafileFuzzTest, EveryCutIsRefusedAndSaysWhere) {
    scratch::scratchFolder folder;
    int cases = 0;
    for (layout how : layouts) {
        std::string whole = datafile().bytes(how);
        // Every byte of the head (magic, count, first header), then cuts spread over the rest.
        std::vector<size_t> cuts;
        for (size_t c = 0; c < 24; ++c) cuts.push_back(c);
        for (size_t c = 24; c < whole.size(); c += whole.size() / 45 + 1) cuts.push_back(c);
        cuts.push_back(whole.size() - 1);
        for (size_t cut : cuts) {
            std::string what = std::string(layoutNames[how]) + " cut at " + std::to_string(cut) + " of " +
                               std::to_string(whole.size());
            outcome o = playOnBytes(folder, whole.substr(0, cut), what);
            EXPECT_FALSE(o.ran) << what;
            if (how == plain && cut > 12) {
                EXPECT_NE(o.reason.find("ends inside"), std::string::npos) << what << ": " << o.reason;
            }
            ++cases;
        }
    }
    EXPECT_GT(cases, 180);
}

TEST(DatafileFuzzTest, ACutRightAfterTheObjectCountSaysSo) {
    scratch::scratchFolder folder;
    for (layout how : {plain, packedWhole}) {
        std::string whole = datafile().bytes(plain);
        std::string head = whole.substr(4, 8);  // "ALL." and the count of 29
        std::string file = how == plain ? "slh." + head : "slh!" + pack(head);
        outcome o = playOnBytes(folder, file, layoutNames[how]);
        EXPECT_NE(o.reason.find("ends after the object count"), std::string::npos) << o.reason;
        EXPECT_EQ(o.reason.find("29 needed"), std::string::npos) << o.reason;
    }
}

TEST(DatafileFuzzTest, FlippedBytesNeverCrashOrHang) {
    scratch::scratchFolder folder;
    std::mt19937 random(20261216);
    int ran = 0, refused = 0;
    for (layout how : layouts) {
        std::string good = datafile().bytes(how);
        for (int n = 0; n < 50; ++n) {
            std::string file = good;
            // One to three bytes, each changed by a non-zero mask.
            int flips = 1 + static_cast<int>(random() % 3);
            std::ostringstream what;
            what << layoutNames[how] << " flip";
            for (int k = 0; k < flips; ++k) {
                size_t at = random() % file.size();
                unsigned mask = 1 + random() % 255;
                file[at] = static_cast<char>(file[at] ^ mask);
                what << " " << at << "^" << mask;
            }
            outcome o = playOnBytes(folder, file, what.str());
            (o.ran ? ran : refused)++;
        }
    }
    // Both ends must be reached, or the flips test nothing.
    EXPECT_GT(ran, 10);
    EXPECT_GT(refused, 10);
}

// Whole files that are not datafiles, or not files at all.
struct otherFileCase {
    const char* name;
    void (*make)();
    const char* reason;
};

void writeFile(const std::string& bytes) {
    std::ofstream out("games/korvath/korvath.dat", std::ios::binary);
    out << bytes;
}

const otherFileCase otherFiles[] = {
    {"missing", [] {}, "cannot read"},
    {"empty", [] { writeFile(""); }, "empty"},
    {"three bytes", [] { writeFile("slh"); }, "not an Allegro datafile"},
    {"no file magic", [] { writeFile("ALL.\0\0\0\x1d"); }, "not an Allegro datafile"},
    {"old datafile format", [] { writeFile(std::string("slh.all.\0\0\0\x1d", 12)); }, "not an Allegro datafile"},
    {"packed, no datafile magic", [] { writeFile("slh!" + pack("NOPE and more")); }, "not an Allegro datafile"},
    {"packed, nothing inside", [] { writeFile("slh!"); }, "not an Allegro datafile"},
    {"packed, over 128 MB inside", [] { writeFile("slh!" + zeroBomb(129L << 20)); }, "unpacks to over 128 MB"},
    {"a pipe", [] { ASSERT_EQ(mkfifo("games/korvath/korvath.dat", 0600), 0); }, "not a file"},
    {"a folder", [] { ASSERT_EQ(mkdir("games/korvath/korvath.dat", 0700), 0); }, "not a file"},
    {"a device", [] { ASSERT_EQ(symlink("/dev/zero", "games/korvath/korvath.dat"), 0); }, "not a file"},
};

TEST(DatafileFuzzTest, ThingsThatAreNotDatafilesAreRefused) {
    for (const otherFileCase& c : otherFiles) {
        SCOPED_TRACE(c.name);
        scratch::scratchFolder folder;
        c.make();
        outcome o = playOn(c.name);
        EXPECT_FALSE(o.ran);
        EXPECT_NE(o.reason.find(c.reason), std::string::npos) << o.reason;
    }
}

// The shipped file, packed by Allegro's own tool, cut and flipped: refused quickly by the
// check, never handed to Allegro's loader damaged.
TEST(DatafileFuzzTest, TheShippedFileCutOrFlippedInItsHead) {
    std::ifstream in(datafilePath, std::ios::binary);
    std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(shipped.size(), 1000u);
    scratch::scratchFolder folder;
    for (size_t cut : {size_t{3}, size_t{4}, size_t{9}, size_t{40}, shipped.size() / 3, shipped.size() - 1}) {
        std::string what = "shipped file cut at " + std::to_string(cut);
        EXPECT_FALSE(playOnBytes(folder, shipped.substr(0, cut), what).ran) << what;
    }
    // The first chunk header (the object count, the background's name and sizes) lies in
    // the first bytes of the packed stream.
    std::mt19937 random(7);
    for (int n = 0; n < 6; ++n) {
        std::string file = shipped;
        size_t at = 5 + random() % 40;
        file[at] = static_cast<char>(file[at] ^ (1 + random() % 255));
        playOnBytes(folder, file, "shipped file flipped at " + std::to_string(at));
    }
}

}  // namespace
