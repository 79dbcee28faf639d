// Wave figures add up wave by wave, and come back as they were written, in waves.csv and on a
// worker's pipe; a file that is not waves.csv is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <string>

#include "waveTable.h"

namespace {

waveTable gameOf(int waves, long long base) {
    waveTable t;
    // at() takes the wave number from 1, while rows() counts from 0: wave 3 with base 10 becomes
    // {1, 13, 10, 1, 1, 0} and is read back as rows()[2].
    for (int w = 1; w <= waves; ++w) t.at(w) = {1, base + w, base, w % 2, 1, w % 3};
    return t;
}

TEST(waveTableTest, AddsWaveByWave) {
    waveTable sum;
    sum.add(gameOf(3, 10));
    sum.add(gameOf(5, 100));
    ASSERT_EQ(sum.rows().size(), 5u);
    EXPECT_EQ(sum.rows()[0].games, 2);
    EXPECT_EQ(sum.rows()[2].launched, 13 + 103);
    // Only the longer game reached wave 5, so this row holds its figures alone.
    EXPECT_EQ(sum.rows()[4].games, 1);
    EXPECT_EQ(sum.rows()[4].stopped, 100);
    waveTable::row total = sum.total();
    // The total sums the rows, so a game counts once for each wave it played: 3 + 5 = 8, not 2.
    EXPECT_EQ(total.games, 8);
    EXPECT_EQ(total.moneyEarned, 8);
    // w % 2 loses a city in odd waves: 1 and 3 of the short game, 1, 3 and 5 of the long one.
    EXPECT_EQ(total.citiesLost, 2 + 3);
}

TEST(waveTableTest, ComesBackAsWritten) {
    waveTable t = gameOf(4, 7);
    EXPECT_EQ(t.csv(), "wave,games,launched,stopped,cities_lost,money_earned,money_spent\n"
                       "1,1,8,7,1,1,1\n2,1,9,7,0,1,2\n3,1,10,7,1,1,0\n4,1,11,7,0,1,1\n");
    waveTable fromCsv, fromLine;
    std::string error;
    ASSERT_TRUE(fromCsv.readCsv(t.csv(), error)) << error;
    EXPECT_EQ(fromCsv.csv(), t.csv());
    ASSERT_TRUE(fromLine.readLine(t.line()));
    EXPECT_EQ(fromLine.csv(), t.csv());
    // fromLine still holds four rows here, so an empty line must be accepted and also clear them.
    EXPECT_TRUE(fromLine.readLine(""));
    EXPECT_TRUE(fromLine.rows().empty());
}

TEST(waveTableTest, RefusesWhatIsNotWavesCsv) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "it is empty"},
        {"wave,games\n1,1,1,1,1,1,1\n", "line 1 is not the header"},
        {waveTable::csvHeader() + "\n2,1,1,1,1,1,1\n", "line 2 is not the row of wave 1"},
        {waveTable::csvHeader() + "\n1,1,1,1,1,1\n", "line 2 is not the row of wave 1"},
        {waveTable::csvHeader() + "\n1,1,1,1,1,1,1\n2,1,1,x,1,1,1\n", "line 3 is not the row of wave 2"},
    };
    for (const auto& c : cases) {
        waveTable t;
        std::string error;
        EXPECT_FALSE(t.readCsv(c.text, error)) << c.text;
        // Only the start of the message is compared, so it may go on with further detail.
        EXPECT_EQ(error.compare(0, std::string(c.error).size(), c.error), 0) << error;
    }
}

}  // namespace
