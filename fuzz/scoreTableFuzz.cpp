// Fuzzes the high-score table: any bytes as scores.txt, loaded, three new scores inserted
// (the first bytes choose them), saved and loaded again. No entry may be lost: the table
// read back is the ten best of what was read and what was added, and a line that did not
// read is kept in the damaged file beside the table.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzzScratch.h"
#include "scoreTable.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `entry` below every equal score of `table`, the table cut at ten.
void expectInsert(std::vector<scoreEntry>& table, const scoreEntry& entry) {
    auto at = std::find_if(table.begin(), table.end(), [&](const scoreEntry& e) { return e.score < entry.score; });
    table.insert(at, entry);
    if (table.size() > static_cast<std::size_t>(scoreTable::capacity)) table.resize(scoreTable::capacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzzScratch::fresh();
    const std::string path = folder + "/scores.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzScratch::write(path, bytes);

    scoreTable table(path);
    const bool clean = table.load();
    FUZZ_CHECK(clean == table.warning.empty(), "a warning without a fault, or the reverse");
    FUZZ_CHECK(table.warning.find('\n') == std::string::npos, "a warning of more than one line");
    FUZZ_CHECK(table.entries().size() <= static_cast<std::size_t>(scoreTable::capacity), "more than ten entries");
    for (std::size_t i = 1; i < table.entries().size(); ++i)
        FUZZ_CHECK(table.entries()[i - 1].score >= table.entries()[i].score, "entries out of order");
    FUZZ_CHECK(fileText(path) == bytes, "loading changed the file");

    std::vector<scoreEntry> expected = table.entries();
    const std::time_t when = 1700000000;
    for (int k = 0; k < 3; ++k) {
        // Scores from the input's first bytes, so that they meet the table's own.
        int score = size > static_cast<std::size_t>(k) ? data[k] * 97 + k : 1000 * (k + 1);
        std::string name = "Player " + std::to_string(k);
        int place = table.insert(score, name, when + k);
        FUZZ_CHECK(place < scoreTable::capacity && (score > 0 || place < 0), "a place past the table, or for nothing");
        if (place < 0) {
            FUZZ_CHECK(score <= 0 || (expected.size() == static_cast<std::size_t>(scoreTable::capacity) &&
                                      expected.back().score >= score),
                       "a score that would enter the table was turned away");
            continue;
        }
        expectInsert(expected, {score, name, scoreTable::isoDate(when + k)});
        FUZZ_CHECK(table.entries() == expected, "the table after insert() is not the one expected");
    }

    const bool saved = table.save(when + 10);
    if (!saved) {
        // Only a table that cannot be read at all is left alone, its new scores beside it.
        FUZZ_CHECK(!table.keptIn.empty() && fuzzScratch::exists(table.keptIn),
                   "a save failed without keeping the scores: " + table.error);
        FUZZ_CHECK(fileText(path) == bytes, "a table that could not be read was written over");
        return 0;
    }
    scoreTable reread(path);
    FUZZ_CHECK(reread.load(), "the saved table does not read: " + reread.warning);
    FUZZ_CHECK(reread.entries() == expected, "the saved table read back is not the table saved");
    FUZZ_CHECK(reread.lastPlace() == -1, "a table just read has a last insert");
    if (!clean) {
        std::vector<std::string> damaged = fuzzScratch::namesIn(folder, "scores.txt.damaged-");
        FUZZ_CHECK(damaged.size() == 1, "the lines that did not read are not kept beside the table");
    }
    return 0;
}
