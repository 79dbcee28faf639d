// The high-score table's file: its format, files written by hand read line by line with
// only the lines that do not read set aside, and writes that fail without touching the
// table on the disk.
#include <signal.h>
#include <sys/resource.h>

#include "fileFaults.h"
#include "pathTools.h"
#include "scoreFixture.h"
#include "scoreTable.h"

namespace {

// Each test gets its own scratchFolder, so no test sees another's table. The scores file sits one
// level down in korvath/, which does not exist until a save makes it. A test that writes the file
// by hand therefore saves an empty table first, then overwrites the file, loads it and looks at
// the entries, the warning and the folder's listing.
class scoreFile : public ::testing::Test {
protected:
    std::string file() const { return folder / "korvath/scores.txt"; }
    scratchFolder folder;
};

TEST_F(scoreFile, roundTripsThroughTheFileInItsFormat) {
    scoreTable table(file());
    table.insert(1500, "Ada", someDay);
    table.insert(900, "Bob", someDay + 60);
    // The same score as Ada's, inserted later: the file must list Ada, Cy, Bob, so equal scores
    // stay in the order they came. The offsets of 60 and 120 seconds show up as 09:34:20 and
    // 09:35:20, which proves each entry keeps its own date.
    table.insert(1500, "Cy", someDay + 120);
    ASSERT_TRUE(table.save()) << table.error;  // makes the korvath/ folder too
    EXPECT_EQ(readWhole(file()),
              "1500\tAda\t2026-12-17T09:33:20Z\n"
              "1500\tCy\t2026-12-17T09:35:20Z\n"
              "900\tBob\t2026-12-17T09:34:20Z\n");
    scoreTable again(file());
    EXPECT_TRUE(again.load()) << again.warning;
    EXPECT_EQ(again.entries(), table.entries());
    EXPECT_TRUE(again.warning.empty());
}

TEST_F(scoreFile, aMissingFileIsAnEmptyTable) {
    scoreTable table(file());
    EXPECT_TRUE(table.load());
    EXPECT_TRUE(table.entries().empty());
    EXPECT_TRUE(table.warning.empty());
}

TEST_F(scoreFile, readsWhatAPersonMightHaveWritten) {
    struct { const char* what; const char* text; std::size_t entries; } cases[] = {
        {"empty", "", 0},
        {"no final line break", "10\tA\t2026-01-02", 1},
        {"carriage returns", "30\tA\t2026-01-02T10:00:00Z\r\n20\tB\t2026-01-01\r\n", 2},
        {"plain dates", "30\tA\t2026-01-02\n30\tB\t2025-11-30\n", 2},
        {"zero score", "0\tA\t2026-01-02\n", 1},
    };
    // Saving an empty table makes korvath/ and the .scores.txt.lock that the listing in the loop
    // expects. Without it the folder would not be there for the files written by hand.
    ASSERT_TRUE(scoreTable(file()).save());
    for (const auto& c : cases) {
        writeWhole(file(), c.text);
        scoreTable table(file());
        EXPECT_TRUE(table.load()) << c.what << ": " << table.warning;
        EXPECT_EQ(table.entries().size(), c.entries) << c.what;
        EXPECT_EQ(sortedFolder(folder / "korvath"), (std::vector<std::string>{".scores.txt.lock", "scores.txt"}))
            << c.what << ": nothing set aside";
    }
}

TEST_F(scoreFile, anEntryTypedWithoutADateKeepsItsLineThroughASave) {
    ASSERT_TRUE(scoreTable(file()).save());
    writeWhole(file(), "30\tAda\n10\tBob\t2026-01-02T10:00:00Z\n");
    scoreTable table(file());
    ASSERT_TRUE(table.load()) << table.warning;
    // Time 0 is a real date here: Cy's line is written with 1970-01-01T00:00:00Z while Ada's stays
    // without a date. An entry without a date must therefore be told apart from one dated 0.
    table.insert(20, "Cy", 0);
    ASSERT_TRUE(table.save(0)) << table.error;
    EXPECT_EQ(readWhole(file()), "30\tAda\n20\tCy\t1970-01-01T00:00:00Z\n10\tBob\t2026-01-02T10:00:00Z\n");
}

struct partlyReadableCase {
    const char* what;
    // A std::string and not a const char*, because one case holds a zero byte in the middle of its
    // text.
    std::string text;
    std::vector<std::string> names;  // what the table holds, best first
    const char* problem;             // part of the one warning; "" when every line reads
    // Empty means that no such file may appear at all, not that an empty one is made.
    std::string aside;               // the lines the next save keeps in scores.txt.damaged-...
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const partlyReadableCase& c, std::ostream* out) { *out << c.what; }

// The fixture already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class partlyReadableScoreFile : public scoreFile, public ::testing::WithParamInterface<partlyReadableCase> {};

TEST_P(partlyReadableScoreFile, keepsEveryLineThatReadsAndSetsAsideOnlyTheOthers) {
    const partlyReadableCase& c = GetParam();
    ASSERT_TRUE(scoreTable(file()).save());
    writeWhole(file(), c.text);
    // Listed after the file is written and before the load, so that any file the load made or
    // removed would show.
    std::vector<std::string> before = sortedFolder(folder / "korvath");

    scoreTable table(file());
    // The load returns true exactly when no line was refused. Lines dropped only because the table
    // is full do not count as a problem.
    EXPECT_EQ(table.load(), std::string(c.problem).empty()) << table.warning;
    EXPECT_EQ(namesOf(table), c.names);
    EXPECT_EQ(table.warning.find('\n'), std::string::npos) << "one line";
    // For a case without a problem this searches for the empty string, which is found at position
    // 0 even in an empty warning, so the check holds for both kinds of case.
    EXPECT_NE(table.warning.find(c.problem), std::string::npos) << table.warning;
    // Reading only reads (gamehost --scores does no more).
    EXPECT_EQ(readWhole(file()), c.text);
    EXPECT_EQ(sortedFolder(folder / "korvath"), before);

    // The time handed to the save, not the clock, gives the set-aside file its name: someDay
    // becomes 20261217-093320, in UTC.
    ASSERT_TRUE(table.save(someDay)) << table.error;
    std::string aside = file() + ".damaged-20261217-093320";
    EXPECT_EQ(isFile(aside), !c.aside.empty());
    if (!c.aside.empty()) {
        EXPECT_EQ(readWhole(aside), c.aside);
    }
    // After the save the bad lines are gone from the main file, so a second load succeeds with the
    // same names in the same order.
    scoreTable again(file());
    EXPECT_TRUE(again.load()) << again.warning;
    EXPECT_EQ(namesOf(again), c.names);
}

// Counts down with both ends included: entryLines(11, 1) gives eleven lines, P11 to P1. A from
// below to gives an empty text.
std::string entryLines(int from, int to) {
    std::string text;
    for (int i = from; i >= to; --i) text += std::to_string(i) + "\tP" + std::to_string(i) + "\t2026-01-02\n";
    return text;
}

// The names entryLines writes for the same range. A full table keeps ten, so entryLines(11, 1) is
// checked against entryNames(11, 2).
std::vector<std::string> entryNames(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i >= to; --i) names.push_back("P" + std::to_string(i));
    return names;
}

const std::string dated = "\t2026-01-02\n";

// Counts pieces, not bytes: twelve times the two-byte accented letter is 24 bytes but twelve
// letters.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The limit of 12 on a name counts letters: twelve accented ones pass at 24 bytes, thirteen do
// not. Twenty entries with the low ten first must leave P20 to P11, so the table may not simply
// keep the first ten lines. The binary case gives its length, 16 bytes of entry and 3 more,
// because a plain literal would end at the zero byte; its set-aside text is 4 bytes, as the line
// gains the line break it lacked.
INSTANTIATE_TEST_SUITE_P(
    cases, partlyReadableScoreFile,
    ::testing::Values(
        partlyReadableCase{"two trailing blank lines", "30\tA" + dated + "20\tB" + dated + "\n\n", {"A", "B"}, "", ""},
        partlyReadableCase{"blank lines between", "30\tA" + dated + "\n  \n20\tB" + dated, {"A", "B"}, "", ""},
        partlyReadableCase{"an eleventh entry", entryLines(11, 1), entryNames(11, 2), "", ""},
        partlyReadableCase{"twenty entries in no order", entryLines(10, 1) + entryLines(20, 11), entryNames(20, 11),
                           "", ""},
        partlyReadableCase{"an accented name", "10\tJos\xc3\xa9" + dated, {"Jos\xc3\xa9"}, "", ""},
        partlyReadableCase{"twelve accented letters", "10\t" + repeated("\xc3\xa9", 12) + dated,
                           {repeated("\xc3\xa9", 12)}, "", ""},
        partlyReadableCase{"thirteen accented letters", "10\t" + repeated("\xc3\xa9", 13) + dated, {},
                           "longer than 12", "10\t" + repeated("\xc3\xa9", 13) + dated},
        partlyReadableCase{"out of order", "10\tA" + dated + "30\tB" + dated + "20\tC" + dated, {"B", "C", "A"}, "",
                           ""},
        partlyReadableCase{"equal scores keep the file's order", "10\tA" + dated + "20\tB" + dated + "10\tC" + dated,
                           {"B", "A", "C"}, "", ""},
        partlyReadableCase{"spaces around fields", " 10 \t Ada \t2026-01-02\n", {"Ada"}, "", ""},
        partlyReadableCase{"words among entries", "30\tA" + dated + "this is not a score\n20\tB" + dated, {"A", "B"},
                           "line 2 (not a score, a name and a date separated by tabs)", "this is not a score\n"},
        partlyReadableCase{"a score beyond what a table holds", "9999999999\tA" + dated + "20\tB" + dated, {"B"},
                           "the score '9999999999' is too large", "9999999999\tA" + dated},
        partlyReadableCase{"a score that is a word", "ten\tA" + dated, {}, "'ten' is not a whole number",
                           "ten\tA" + dated},
        partlyReadableCase{"a score below zero", "-5\tA" + dated + "5\tB" + dated, {"B"}, "'-5' is below zero",
                           "-5\tA" + dated},
        partlyReadableCase{"a name that is not UTF-8", "10\tJos\xe9" + dated + "5\tB" + dated, {"B"}, "not UTF-8",
                           "10\tJos\xe9" + dated},
        partlyReadableCase{"a name of thirteen", "10\tthirteen char" + dated, {}, "longer than 12",
                           "10\tthirteen char" + dated},
        partlyReadableCase{"an empty name", "10\t\t2026-01-02\n", {}, "the name is empty", "10\t\t2026-01-02\n"},
        partlyReadableCase{"four fields", "10\tA\tB" + dated, {}, "tabs", "10\tA\tB" + dated},
        partlyReadableCase{"a score and a date", "10\t2026-01-02\n", {}, "without a name", "10\t2026-01-02\n"},
        partlyReadableCase{"no date, as a person types it", "10\tAda\n30\tBob\t\n", {"Bob", "Ada"}, "", ""},
        partlyReadableCase{"a score alone", "10\n", {}, "tabs", "10\n"},
        partlyReadableCase{"a date that is not one", "10\tA\tyesterday\n", {}, "not an ISO date", "10\tA\tyesterday\n"},
        partlyReadableCase{"binary after an entry", std::string("10\tA\t2026-01-02\n\0\x01\x02", 19), {"A"}, "binary",
                           std::string("\0\x01\x02\n", 4)},
        partlyReadableCase{"carriage returns stay with the line set aside", "bad\r\n10\tA\t2026-01-02\r\n", {"A"},
                           "line 1", "bad\r\n"},
        partlyReadableCase{"several lines that do not read", "x\n10\tA" + dated + "y\nz\n", {"A"},
                           "line 1 (not a score, a name and a date separated by tabs) and 2 more lines cannot be read",
                           "x\ny\nz\n"}),
    caseNamedByWhat());

TEST_F(scoreFile, aFileFarTooLargeIsReadAsNothingAndSetAsideWholeBySaving) {
    ASSERT_TRUE(scoreTable(file()).save());
    std::string huge(100000, '7');
    writeWhole(file(), huge);
    scoreTable table(file());
    EXPECT_FALSE(table.load());
    EXPECT_NE(table.warning.find("too large"), std::string::npos) << table.warning;
    EXPECT_TRUE(table.entries().empty());
    EXPECT_EQ(readWhole(file()), huge) << "reading only reads";
    table.insert(42, "Fresh", someDay);
    ASSERT_TRUE(table.save(someDay)) << table.error;
    // The copy equals the original byte for byte. No line break is added at its end, unlike a
    // single line that is set aside.
    EXPECT_EQ(readWhole(file() + ".damaged-20261217-093320"), huge);
    scoreTable again(file());
    EXPECT_TRUE(again.load()) << again.warning;
    EXPECT_EQ(namesOf(again), std::vector<std::string>{"Fresh"});
}

TEST_F(scoreFile, linesSetAsideInTheSameSecondGetTheirOwnFiles) {
    ASSERT_TRUE(scoreTable(file()).save());
    // Each round saves with the same someDay, so all three want the same set-aside name. The later
    // ones must take -2 and -3 and not overwrite what the first kept.
    for (int round = 0; round < 3; ++round) {
        writeWhole(file(), "damaged " + std::to_string(round) + "\n10\tA\t2026-01-02\n");
        scoreTable table(file());
        EXPECT_FALSE(table.load());
        EXPECT_TRUE(table.save(someDay)) << table.error;
    }
    std::string base = file() + ".damaged-20261217-093320";
    EXPECT_EQ(readWhole(base), "damaged 0\n");
    EXPECT_EQ(readWhole(base + "-2"), "damaged 1\n");
    EXPECT_EQ(readWhole(base + "-3"), "damaged 2\n");
}

// Writes fail here for real: the file-size limit stops the temporary file half way, even
// for root, for whom permission bits stop nothing.
class fileSizeLimit {
public:
    // SIGXFSZ would end the process by default; ignored, it lets the write fail with an error the
    // table can report. Only the soft limit is lowered, since a process without privileges could
    // not raise a lowered hard limit again. The limit holds for the whole process, so keep the
    // object's scope small.
    explicit fileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old);
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back up before the signal gets its old handler, so there is no moment when a
    // write could hit the small limit and raise a signal that kills.
    ~fileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, previousHandler);
    }

private:
    struct rlimit old;
    void (*previousHandler)(int);
};

TEST_F(scoreFile, aWriteThatFailsLeavesTheOldTableIntact) {
    scoreTable table(file());
    // Ten entries, Before10 down to Before1, fill the table, so the 5000 inserted later pushes out
    // the lowest.
    for (int s = 1000; s >= 100; s -= 100) table.insert(s, "Before" + std::to_string(s / 100), someDay);
    ASSERT_TRUE(table.save());
    std::string before = readWhole(file());

    table.insert(5000, "After", someDay);
    {
        // 40 bytes is chosen between two sizes. The new table takes ten lines of 32 to 35 bytes,
        // 331 in all, and cannot be written; the one line for After, 32 bytes, still fits in the
        // file that waits beside it. A longer name or a smaller limit could break the second half
        // of this test.
        fileSizeLimit limit(40);
        EXPECT_FALSE(table.save());
    }
    EXPECT_NE(table.error.find("cannot save the high scores"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find("too large"), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(file()), before);
    // The file the player knows, not a temporary one that is gone by now.
    EXPECT_NE(table.error.find(file() + ":"), std::string::npos) << table.error;
    // No temporary file is left; the score that could not go in waits beside the table.
    ASSERT_FALSE(table.keptIn.empty()) << table.error;
    EXPECT_EQ(sortedFolder(folder / "korvath"),
              (std::vector<std::string>{".scores.txt.lock", "scores.txt", pathTools::lastPart(table.keptIn)}));
    // Only the score missing from the disk waits here, in the table's own line format, not the
    // whole table.
    EXPECT_EQ(readWhole(table.keptIn), "5000\tAfter\t" + scoreTable::isoDate(someDay) + "\n");

    // Once the disk takes it again, the same table saves, and what waited beside it goes.
    EXPECT_TRUE(table.save()) << table.error;
    scoreTable again(file());
    EXPECT_TRUE(again.load());
    EXPECT_EQ(again.entries().at(0).name, "After");
    EXPECT_EQ(sortedFolder(folder / "korvath"), (std::vector<std::string>{".scores.txt.lock", "scores.txt"}));
}

TEST_F(scoreFile, aFolderThatCannotBeMadeIsReported) {
    writeWhole(folder / "korvath", "a file where the folder should be");
    scoreTable table(file());
    table.insert(10, "A", someDay);
    EXPECT_FALSE(table.save());
    // The / binds tighter than the +, so the path is joined first and then added to the message.
    EXPECT_NE(table.error.find("cannot create the folder " + folder / "korvath"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find("is a file, not a folder"), std::string::npos) << table.error;
    // "File exists" is the system's text for a mkdir on a taken name, and would not tell the
    // player what is wrong.
    EXPECT_EQ(table.error.find("File exists"), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(folder / "korvath"), "a file where the folder should be");
}

TEST(scoreFolders, anXdgFolderThatIsAFileIsCalledOne) {
    scratchFolder folder;
    writeWhole(folder / "data", "not a folder");
    // Must be set before defaultPath is called, which takes the folder from the environment; it
    // also keeps the test away from the user's real scores.
    scopedEnv data("XDG_DATA_HOME", folder / "data");
    scoreTable table(scoreTable::defaultPath("Korvath"));
    table.insert(10, "A", someDay);
    EXPECT_FALSE(table.save());
    // The message has to name the data folder itself, the part of the path that is a file, and not
    // just the deeper folder that could not be made.
    EXPECT_NE(table.error.find(folder / "data" + ": it is a file, not a folder"), std::string::npos) << table.error;
}

}  // namespace
