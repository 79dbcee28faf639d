// The high-score table: order, ties, the ten-entry limit, names, the listing, dates and the
// table's place.
#include "scoreFixture.h"
#include "scoreTable.h"

namespace {

// A place counts from 0 at the top, and -1 means the score was refused. The same number is
// expected from placeFor and from insert.
struct insertion {
    int score;
    const char* name;
    int expectedPlace;
};

// The inserts go into one table in the order written, so each expected place is the one held at
// that moment; later entries may push it down. In "rising" all three enter at 0, yet "a" ends
// last.
struct orderCase {
    const char* what;
    std::vector<insertion> inserts;
    std::vector<std::string> expectedOrder;
};

class scoreOrder : public ::testing::TestWithParam<orderCase> {};

TEST_P(scoreOrder, placesEachEntryBelowEveryEqualOrBetterScore) {
    // Nothing here loads or saves, so the table lives in memory and the path need not exist.
    scoreTable table("/nonexistent/scores.txt");
    for (const insertion& i : GetParam().inserts) {
        // The place announced before the name is typed is the place the entry gets.
        EXPECT_EQ(table.placeFor(i.score), i.expectedPlace) << i.name;
        // Every entry gets the same date, so the order of equal scores can only come from the
        // order of insertion.
        EXPECT_EQ(table.insert(i.score, i.name, someDay), i.expectedPlace) << i.name;
    }
    EXPECT_EQ(namesOf(table), GetParam().expectedOrder);
    // Starting at 1 gives each entry a predecessor, and skips the loop for a table of one entry or
    // none.
    for (std::size_t i = 1; i < table.entries().size(); ++i)
        EXPECT_GE(table.entries()[i - 1].score, table.entries()[i].score);
}

INSTANTIATE_TEST_SUITE_P(
    cases, scoreOrder,
    ::testing::Values(
        orderCase{"rising", {{100, "a", 0}, {200, "b", 0}, {300, "c", 0}}, {"c", "b", "a"}},
        orderCase{"falling", {{300, "a", 0}, {200, "b", 1}, {100, "c", 2}}, {"a", "b", "c"}},
        orderCase{"middle", {{300, "a", 0}, {100, "b", 1}, {200, "c", 1}}, {"a", "c", "b"}},
        // An earlier equal score keeps the higher place.
        orderCase{"tie", {{200, "first", 0}, {200, "second", 1}}, {"first", "second"}},
        orderCase{"tie among others", {{300, "a", 0}, {200, "b", 1}, {100, "c", 2}, {200, "d", 2}},
                  {"a", "b", "d", "c"}},
        orderCase{"three-way tie", {{50, "x", 0}, {50, "y", 1}, {50, "z", 2}}, {"x", "y", "z"}},
        // Nothing or less than nothing is no place in the table.
        orderCase{"zero and below", {{0, "zero", -1}, {-10, "minus", -1}, {5, "five", 0}}, {"five"}}),
    caseNamedByWhat());

// GoogleTest builds a new fixture for each test, so a test may change the table without upsetting
// the others.
class fullTable : public ::testing::Test {
protected:
    void SetUp() override {
        // 1000, 900, ..., 100: names n1000 ... n100.
        for (int s = 1000; s >= 100; s -= 100) table.insert(s, "n" + std::to_string(s), someDay);
        // A fatal failure in SetUp keeps the test body from running, so the tests can index the
        // ten entries.
        ASSERT_EQ(table.entries().size(), 10u);
    }
    scoreTable table{"/nonexistent/scores.txt"};
};

TEST_F(fullTable, qualifiesOnlyAboveTheLastEntry) {
    // The last entry has 100, so 100 itself is refused and 101 is the lowest score that gets in.
    struct { int score; bool qualifies; } cases[] = {
        {99, false}, {100, false}, {101, true}, {550, true}, {5000, true}, {0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.qualifies(c.score), c.qualifies) << c.score;
        EXPECT_EQ(table.placeFor(c.score) >= 0, c.qualifies) << c.score;
    }
}

TEST_F(fullTable, anEntryThatGetsInPushesTheLastOneOut) {
    // Five entries, 1000 to 600, stay above 550, which gives index 5. Those from 500 to 200 move
    // down one, and n100 drops off.
    EXPECT_EQ(table.insert(550, "new", someDay), 5);
    ASSERT_EQ(table.entries().size(), 10u);
    EXPECT_EQ(table.entries()[5].name, "new");
    EXPECT_EQ(table.entries().back().name, "n200");
}

TEST_F(fullTable, aScoreEqualToTheLastStaysOut) {
    // A tie goes below its equal, which here would be an eleventh place, so the score is refused
    // and the table stays unchanged.
    EXPECT_EQ(table.insert(100, "late", someDay), -1);
    EXPECT_EQ(table.entries().back().name, "n100");
    EXPECT_EQ(table.entries().size(), 10u);
}

TEST_F(fullTable, aTieWithTheTopGoesSecond) {
    EXPECT_EQ(table.insert(1000, "again", someDay), 1);
    EXPECT_EQ(table.entries()[0].name, "n1000");
    EXPECT_EQ(table.entries()[1].name, "again");
}

TEST(scoreNames, areCleanedToTwelvePrintableCharacters) {
    // The bell literal is split because a hex escape takes in every hex digit that follows:
    // unsplit, the "be" of "bell" would become part of it. The accented letter is two bytes in
    // UTF-8, hence two question marks.
    struct { const char* given; const char* kept; } cases[] = {
        {"Ada", "Ada"},
        {"exactlytwelv", "exactlytwelv"},
        {"thirteen char", "thirteen cha"},
        {"tab\there", "tab here"},
        {"line\nbreak", "line break"},
        {"\r\x01" "bell\x07", "bell"},
        {"  padded  ", "padded"},
        {"caf\xc3\xa9", "caf??"},
        {"eleven cha  x", "eleven cha"},  // cut at twelve, then the trailing space goes
        {"\t\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(scoreTable::cleanName(c.given), c.kept) << c.given;
}

TEST(scoreNames, anEmptyNameIsEnteredAsPlayer) {
    scoreTable table("/nonexistent/scores.txt");
    table.insert(10, " \t", someDay);
    EXPECT_EQ(table.entries().at(0).name, "Player");
}

TEST(scoreListing, printsBestFirstOrSaysThereAreNone) {
    scoreTable table("/nonexistent/scores.txt");
    // Captures the table by reference, so each call lists what it holds by then. The rewind is
    // required between writing a stream and reading it, and c is an int so that EOF differs from
    // every byte.
    auto listed = [&table] {
        std::FILE* out = std::tmpfile();
        table.list(out, "Korvath 1.0");
        std::rewind(out);
        std::string text;
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        std::fclose(out);
        return text;
    };
    EXPECT_EQ(listed(), "No high scores for Korvath 1.0 yet.\n");
    table.insert(900, "Bob", someDay);
    table.insert(1500, "Ada", someDay);
    EXPECT_EQ(listed(), "High scores of Korvath 1.0:\n"
                        "  1.      1500  Ada           2026-12-17T09:33:20Z\n"
                        "  2.       900  Bob           2026-12-17T09:33:20Z\n");
}

TEST(scoreListing, linesUpNamesWithAccentsByCharacters) {
    scratchFolder folder;
    // The name comes from a file because cleanName, as tested above, would turn the accent into
    // question marks.
    writeWhole(folder / "scores.txt", "900\tJos\xc3\xa9\t2026-12-17T09:33:20Z\n");
    scoreTable table(folder / "scores.txt");
    ASSERT_TRUE(table.load()) << table.warning;
    std::FILE* out = std::tmpfile();
    table.list(out, "K");
    std::rewind(out);
    char line[128] = {0};
    ASSERT_TRUE(std::fgets(line, sizeof line, out));
    // The second read replaces the heading with the first entry's line.
    ASSERT_TRUE(std::fgets(line, sizeof line, out));
    std::fclose(out);
    // The name has four characters in five bytes. Ten spaces bring it to the same 14 columns as
    // "Ada" with eleven; padding by bytes would leave only nine.
    EXPECT_STREQ(line, "  1.       900  Jos\xc3\xa9          2026-12-17T09:33:20Z\n");
}

TEST(scoreDates, areIsoInUtc) {
    EXPECT_EQ(scoreTable::isoDate(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(scoreTable::isoDate(someDay), "2026-12-17T09:33:20Z");
}

TEST(scorePath, followsXdgDataHomeElseHome) {
    // The game's name must stay a single folder: a slash becomes an underscore, and ".." is
    // replaced, since it would otherwise lead out of gamehost to /data/scores.txt.
    struct { const char* data; const char* home; const char* game; const char* expected; } cases[] = {
        {"/data", "/home/p", "Korvath", "/data/gamehost/Korvath/scores.txt"},
        {nullptr, "/home/p", "Korvath", "/home/p/.local/share/gamehost/Korvath/scores.txt"},
        // A relative XDG folder is to be ignored.
        {"relative", "/home/p", "Korvath", "/home/p/.local/share/gamehost/Korvath/scores.txt"},
        {"/data", "/home/p", "a/b", "/data/gamehost/a_b/scores.txt"},
        {"/data", "/home/p", "..", "/data/gamehost/game/scores.txt"},
    };
    for (const auto& c : cases) {
        scopedEnv data("XDG_DATA_HOME", c.data);
        scopedEnv home("HOME", c.home);
        EXPECT_EQ(scoreTable::defaultPath(c.game), c.expected);
    }
}

}  // namespace
