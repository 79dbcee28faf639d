// Fuzzes the lab's study.txt and games.csv readers: an input is a study.txt, then after a
// line "==> games.csv <==" the study's games.csv. What reads must be written back as the
// same text, and read back from it as the same study and the same rows.
#include <cstdint>

#include "fuzzScratch.h"
#include "labStudy.h"

namespace {

bool sameRows(const std::vector<gameResult>& a, const std::vector<gameResult>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].csvRow() != b[i].csvRow()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string studyText, gamesText;
    for (const auto& part : fuzzScratch::split(data, size, "study.txt")) {
        if (part.first == "study.txt") studyText = part.second;
        if (part.first == "games.csv") gamesText = part.second;
    }
    labStudy study;
    std::string error;
    if (!study.read(studyText, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal not of one line");
        return 0;
    }
    FUZZ_CHECK(study.shards >= 1 && study.shard >= 0 && study.shard < study.shards,
               "shard " + std::to_string(study.shard) + " of " + std::to_string(study.shards));
    FUZZ_CHECK(study.games >= 0, "a study of " + std::to_string(study.games) + " games");
    labStudy again;
    FUZZ_CHECK(again.read(study.text(), error), "the study written back does not read: " + error);
    FUZZ_CHECK(again.text() == study.text(), "the study written back reads as another");
    std::string difference;
    FUZZ_CHECK(again.sameStudy(study, difference), "a study is not the same as itself: " + difference);

    std::vector<gameResult> rows;
    if (!study.readGamesCsv(gamesText, rows, error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "a refusal not of one line");
        return 0;
    }
    const std::string csv = study.gamesCsv(rows);
    std::vector<gameResult> reread;
    FUZZ_CHECK(study.readGamesCsv(csv, reread, error), "the games written back do not read: " + error);
    FUZZ_CHECK(sameRows(rows, reread), "the games written back read as others");
    FUZZ_CHECK(study.gamesCsv(reread) == csv, "the games written back are written otherwise");
    return 0;
}
