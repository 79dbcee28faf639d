// Option records read as the game wrote them: captions split at '|', the current caption,
// and a table's length.
#include "optionChoices.h"
#include "optionTables.h"
#include "uiTestSupport.h"

namespace {

// A caption list is one string, and current is a zero-based index into its '|'-separated parts;
// both come from the same gameOption record.
TEST(optionChoices, splitsCaptionsAndReadsTheCurrentOne) {
    using list = std::vector<std::string>;
    // Four captions give valid indexes 0 to 3, so 4 and -1 both read as an empty caption. The gap
    // in "a||b" counts as a caption of its own, which keeps b at index 2, and null choices give no
    // captions.
    struct { const char* choices; int current; list captions; const char* shown; } cases[] = {
        {"OFF|LOW|MID|HIGH", 2, {"OFF", "LOW", "MID", "HIGH"}, "MID"},
        {"OFF|LOW|MID|HIGH", 0, {"OFF", "LOW", "MID", "HIGH"}, "OFF"},
        {"OFF|LOW|MID|HIGH", 3, {"OFF", "LOW", "MID", "HIGH"}, "HIGH"},
        {"OFF|LOW|MID|HIGH", 4, {"OFF", "LOW", "MID", "HIGH"}, ""},
        {"OFF|LOW|MID|HIGH", -1, {"OFF", "LOW", "MID", "HIGH"}, ""},
        {"only", 0, {"only"}, "only"},
        {"a||b", 1, {"a", "", "b"}, ""},
        {nullptr, 0, {}, ""},
    };
    for (const auto& c : cases) {
        gameOption option{"Name", "Label", c.choices, c.current};
        EXPECT_EQ(optionChoices::captions(option), c.captions) << (c.choices ? c.choices : "(none)");
        EXPECT_EQ(optionChoices::current(option), c.shown) << (c.choices ? c.choices : "(none)") << " " << c.current;
    }
}

TEST(optionChoices, countsRecordsUpToTheEnd) {
    // The table holds three options and then an end record, so counting from &table[2] gives 1 and
    // from &table[3] gives 0.
    std::vector<gameOption> table = sampleOptions();
    EXPECT_EQ(optionChoices::count(table.data()), 3);
    EXPECT_EQ(optionChoices::count(&table[2]), 1);
    EXPECT_EQ(optionChoices::count(&table[3]), 0);
    EXPECT_EQ(optionChoices::count(nullptr), 0);
}

}  // namespace
