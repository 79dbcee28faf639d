// Fuzzes the lab's merge of shard folders. An input holds the shards' files, each after a
// line "==> shard-K/NAME <==" (K from 0 to 9; NAME study.txt, games.csv, waves.csv,
// best.rec or worst.rec), and the folders are merged in the order they first appear. A
// merge that takes them must give every game once, in game order, and the study's own
// best and worst games, and the summary `korvath-lab merge` prints of it.
#include <cstdint>
#include <set>

#include "fuzzScratch.h"
#include "labMerge.h"
#include "labReport.h"

namespace {

bool knownName(const std::string& name) {
    for (const char* known : {"study.txt", "games.csv", "waves.csv", "best.rec", "worst.rec"})
        if (name == known) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string root = fuzzScratch::fresh();
    std::vector<std::string> folders;
    std::set<std::string> written;
    for (const auto& part : fuzzScratch::split(data, size, "shard-0/study.txt")) {
        const std::string& name = part.first;
        // Only names of the form above: a name of the input's choosing must not leave the folder.
        if (name.size() < 9 || name.compare(0, 6, "shard-") != 0 || name[6] < '0' || name[6] > '9' || name[7] != '/' ||
            !knownName(name.substr(8)) || !written.insert(name).second)
            continue;
        const std::string folder = root + "/" + name.substr(0, 7);
        if (!fuzzScratch::exists(folder)) {
            fuzzScratch::folder(folder);
            folders.push_back(folder);
        }
        fuzzScratch::write(root + "/" + name, part.second);
    }

    labMerge merge;
    if (!merge.read(folders)) {
        FUZZ_CHECK(!merge.error.empty() && merge.error.find('\n') == std::string::npos, "a refusal not of one line");
        return 0;
    }
    const labStudy& study = merge.study;
    FUZZ_CHECK(study.shard == 0 && study.shards == 1, "the merged study is not whole");
    std::set<int> lost(study.missing.begin(), study.missing.end());
    FUZZ_CHECK(lost.size() == study.missing.size(), "a game lost twice");
    FUZZ_CHECK(merge.results.size() + lost.size() == static_cast<std::size_t>(study.games),
               std::to_string(merge.results.size()) + " games and " + std::to_string(lost.size()) +
                   " lost in a study of " + std::to_string(study.games));
    for (std::size_t i = 0; i < merge.results.size(); ++i) {
        const gameResult& row = merge.results[i];
        FUZZ_CHECK(i == 0 || merge.results[i - 1].game < row.game, "games out of order, or one given twice");
        FUZZ_CHECK(!lost.count(row.game), "a game both played and lost");
        FUZZ_CHECK(row.seed == study.seed + static_cast<unsigned>(row.game), "a game played from another seed");
    }
    if (!merge.results.empty()) {
        const gameResult* best = &merge.results[0];
        const gameResult* worst = best;
        for (const gameResult& row : merge.results) {
            if (row.betterThan(*best)) best = &row;
            if (row.worseThan(*worst)) worst = &row;
        }
        FUZZ_CHECK(study.best == best->game && study.worst == worst->game,
                   "the merge names other best and worst games than its rows");
    }
    labReport report(merge.study, merge.results, merge.waves, merge.extremes);
    FUZZ_CHECK(!report.summary().empty(), "a merged study without a summary");
    return 0;
}
