// Shard folders checked against each other and put together into one study.
#include "labMerge.h"

#include <algorithm>

#include "atomicFile.h"
#include "replayReader.h"
#include "shardBounds.h"

namespace {

// Larger than any file a shard writes: a recording of a week of play, or a million rows.
const std::size_t largestFile = std::size_t(1) << 31;

}  // namespace

bool labMerge::readFile(const std::string& path, std::string& text) {
    std::string why;
    // A file that is not there gets its own wording; for the other failures the reader's reason is
    // used.
    atomicFile::readResult result = atomicFile::read(path, largestFile, text, why);
    if (result == atomicFile::readResult::read) return true;
    error = path + " " + (result == atomicFile::readResult::missing ? std::string("is missing") : why);
    return false;
}

// Works in three passes: each folder's study.txt is read and compared, then the shard numbers are
// checked to be complete, and only then are the larger files read by take(). A wrong set of
// folders is thus refused before the members from an earlier read are touched.
bool labMerge::read(const std::vector<std::string>& folders) {
    std::vector<labStudy> shards;
    for (const std::string& folder : folders) {
        std::string text, why;
        if (!readFile(folder + "/study.txt", text)) {
            // Added to the message readFile() has just set, so the path and its reason stay in
            // front.
            error += " (is " + folder + " a shard folder of korvath-lab?)";
            return false;
        }
        labStudy shard;
        if (!shard.read(text, why)) {
            error = folder + "/study.txt: " + why;
            return false;
        }
        std::string difference;
        // Each study is compared with the first folder's, so the message names that folder and the
        // one that differs.
        if (!shards.empty() && !shards.front().sameStudy(shard, difference)) {
            error = folders.front() + " and " + folder + " are shards of different studies (" + difference + ")";
            return false;
        }
        shards.push_back(shard);
    }
    if (shards.empty()) {
        error = "no shard folders to merge";
        return false;
    }

    // Each shard of the study once.
    const int count = shards.front().shards;
    // Maps a shard number to its place in `folders`, with -1 for none yet. `shards` has one entry
    // a folder in the same order, so one index serves both: folders holding shards 2, 0 and 1 give
    // 1, 2, 0.
    std::vector<int> given(static_cast<size_t>(count), -1);
    for (size_t i = 0; i < shards.size(); ++i) {
        int& first = given[static_cast<size_t>(shards[i].shard)];
        if (first >= 0) {
            error = "shard " + std::to_string(shards[i].shard) + " of " + std::to_string(count) + " is given twice: " +
                    folders[static_cast<size_t>(first)] + " and " + folders[i];
            return false;
        }
        first = static_cast<int>(i);
    }
    std::string absent;
    int absentCount = 0;
    for (int k = 0; k < count; ++k)
        if (given[static_cast<size_t>(k)] < 0) {
            // The count is raised after the test, so the comma comes only from the second number
            // on, as in "1, 3".
            absent += (absentCount++ ? ", " : "") + std::to_string(k);
        }
    if (absentCount > 0) {
        error = (absentCount == 1 ? "shard " : "shards ") + absent + " of " + std::to_string(count) +
                (absentCount == 1 ? " is" : " are") + " missing: the study has " + std::to_string(count) +
                " shards, numbered 0 to " + std::to_string(count - 1);
        return false;
    }

    results.clear();
    waves = waveTable();
    extremes = extremeGames();
    // The first shard lends the settings all of them share; what is its own is reset here, and
    // `missing` is emptied because take() adds each shard's list, the first one's too.
    study = shards.front();
    study.shard = 0;
    study.shards = 1;
    study.missing.clear();
    // Goes by shard number, so the order in which the folders were given does not change the order
    // in which games are offered to `extremes`.
    for (int k = 0; k < count; ++k) {
        size_t at = static_cast<size_t>(given[static_cast<size_t>(k)]);
        if (!take(folders[at], shards[at])) return false;
    }
    // The rows arrive shard by shard: with 3 shards that is 0, 3, 6 and then 1, 4, 7.
    std::sort(results.begin(), results.end(),
              [](const gameResult& a, const gameResult& b) { return a.game < b.game; });
    std::sort(study.missing.begin(), study.missing.end());
    study.best = extremes.best().game;
    study.worst = extremes.worst().game;
    return true;
}

bool labMerge::take(const std::string& folder, const labStudy& shard) {
    std::string text, why;
    std::vector<gameResult> rows;
    if (!readFile(folder + "/games.csv", text)) return false;
    if (!shard.readGamesCsv(text, rows, why)) {
        error = folder + "/games.csv: " + why;
        return false;
    }
    // Exactly the shard's own games, in game order, but for those it lost.
    std::vector<int> expected;
    size_t lost = 0;
    for (int game = shard.shard; game < shard.games; game += shard.shards) {
        if (lost < shard.missing.size() && shard.missing[lost] == game) {
            ++lost;
            continue;
        }
        expected.push_back(game);
    }
    // Every figure within what a game can hold, before any of them sizes a table or a chart.
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string problem = shardBounds::rowProblem(rows[i], shard);
        if (!problem.empty()) {
            error = folder + "/games.csv: line " + std::to_string(i + 2) + ": " + problem;
            return false;
        }
    }
    bool fits = rows.size() == expected.size();
    for (size_t i = 0; fits && i < rows.size(); ++i)
        fits = rows[i].game == expected[i] && rows[i].seed == shard.seed + static_cast<unsigned>(rows[i].game);
    if (!fits) {
        error = folder + "/games.csv does not hold the games of shard " + std::to_string(shard.shard) + " of " +
                std::to_string(shard.shards);
        return false;
    }

    // Its best and worst as study.txt names them are those of its rows.
    int best = 0, worst = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].betterThan(rows[static_cast<size_t>(best)])) best = static_cast<int>(i);
        if (rows[i].worseThan(rows[static_cast<size_t>(worst)])) worst = static_cast<int>(i);
    }
    if (rows.empty() || rows[static_cast<size_t>(best)].game != shard.best ||
        rows[static_cast<size_t>(worst)].game != shard.worst) {
        error = folder + "/study.txt does not name the best and worst games of its games.csv";
        return false;
    }

    waveTable shardWaves;
    if (!readFile(folder + "/waves.csv", text)) return false;
    if (!shardWaves.readCsv(text, why)) {
        error = folder + "/waves.csv: " + why;
        return false;
    }
    int line = 0;
    std::string problem = shardBounds::wavesProblem(shardWaves, rows, line);
    if (!problem.empty()) {
        error = folder + "/waves.csv: line " + std::to_string(line) + ": " + problem;
        return false;
    }
    waves.add(shardWaves);

    // The shard's best and worst with their recordings: the study's are among them.
    for (const auto& kept : {std::make_pair(best, "/best.rec"), std::make_pair(worst, "/worst.rec")}) {
        const gameResult& row = rows[static_cast<size_t>(kept.first)];
        if (!extremes.wants(row)) continue;
        if (!readRecording(folder + kept.second, row, shard, text)) return false;
        extremes.offer(row, text);
    }
    results.insert(results.end(), rows.begin(), rows.end());
    study.missing.insert(study.missing.end(), shard.missing.begin(), shard.missing.end());
    return true;
}

bool labMerge::readRecording(const std::string& path, const gameResult& row, const labStudy& shard,
                             std::string& text) {
    // The recording is read as gamehost --replay reads it, and its header and end line must
    // name the game of the row: its seed, the study's choices and maths, and the score and
    // update count the game ended with. Replaying it is not needed: from that seed with those
    // choices and maths there is one game, and the end line says where it ended.
    replayReader recording;
    if (!recording.load(path)) {
        error = recording.error;
        return false;
    }
    auto refuse = [&](const std::string& what) {
        error = path + " is not the recording of game " + std::to_string(row.game) + " of games.csv: " + what;
        return false;
    };
    if (recording.cutShort) return refuse("it is cut short, without its end line");
    if (recording.header.seed != row.seed)
        return refuse("seed " + std::to_string(recording.header.seed) + " against " + std::to_string(row.seed));
    if (recording.header.maths != shard.maths)
        return refuse("maths " + recording.header.maths + " against " + shard.maths);
    if (recording.header.options != shard.options) return refuse("other option choices than the study's");
    if (recording.endScore != row.score)
        return refuse("score " + std::to_string(recording.endScore) + " against " + std::to_string(row.score));
    if (recording.endUpdates != row.updates)
        return refuse(std::to_string(recording.endUpdates) + " updates against " + std::to_string(row.updates));
    std::string why;
    if (atomicFile::read(path, static_cast<std::size_t>(replayReader::maxFileSize), text, why) !=
        atomicFile::readResult::read) {
        error = path + " " + why;
        return false;
    }
    return true;
}
