// Fuzzes the lab's waves.csv reader and the one-line form a worker sends: what reads must be
// written back as the same text, and tables added together must total what they hold.
#include <cstdint>

#include "fuzzScratch.h"
#include "waveTable.h"

namespace {

bool sameTotal(const waveTable::row& a, const waveTable::row& b) {
    return a.games == b.games && a.launched == b.launched && a.stopped == b.stopped && a.citiesLost == b.citiesLost &&
           a.moneyEarned == b.moneyEarned && a.moneySpent == b.moneySpent;
}

waveTable::row twice(const waveTable::row& r) {
    return {r.games * 2, r.launched * 2, r.stopped * 2, r.citiesLost * 2, r.moneyEarned * 2, r.moneySpent * 2};
}

// A table the lab wrote stays far from the ends of its numbers; added to itself it must not overflow.
bool roomToAdd(const waveTable& table) {
    const long long most = 1LL << 40;
    for (const waveTable::row& r : table.rows())
        for (long long v : {r.games, r.launched, r.stopped, r.citiesLost, r.moneyEarned, r.moneySpent})
            if (v > most || v < -most) return false;
    return table.rows().size() < 100000;
}

void check(const waveTable& table, const char* form) {
    waveTable again;
    std::string error;
    FUZZ_CHECK(again.readCsv(table.csv(), error), std::string("the ") + form + " written back does not read: " + error);
    FUZZ_CHECK(again.csv() == table.csv(), std::string("the ") + form + " written back reads as another table");
    waveTable fromLine;
    FUZZ_CHECK(fromLine.readLine(table.line()), std::string("the ") + form + " as one line does not read");
    FUZZ_CHECK(fromLine.csv() == table.csv(), std::string("the ") + form + " as one line reads as another table");
    if (!roomToAdd(table)) return;
    waveTable sum;
    sum.add(table);
    sum.add(again);
    FUZZ_CHECK(sameTotal(sum.total(), twice(table.total())), "a table added to itself does not total twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    waveTable csv;
    std::string error;
    if (csv.readCsv(text, error))
        check(csv, "waves.csv");
    else
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal not of one line");
    waveTable line;
    if (line.readLine(text)) check(line, "line");
    return 0;
}
