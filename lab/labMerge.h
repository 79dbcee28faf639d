// Reads the folders of a study's shards and puts the study back together: every game's
// row in game order, the wave figures added up, the best and worst games with their
// recordings. Shards of different studies, a shard missing or given twice, or a folder that
// does not hold its shard's games are refused with one line that names them.
#ifndef KORVATH_LAB_LABMERGE_H
#define KORVATH_LAB_LABMERGE_H

#include <string>
#include <vector>

#include "extremeGames.h"
#include "gameResult.h"
#include "labStudy.h"
#include "waveTable.h"

class labMerge {
public:
    // False with `error`.
    bool read(const std::vector<std::string>& folders);

    // The whole study (shard 0 of 1), with the games its shards lost.
    labStudy study;
    std::vector<gameResult> results;
    waveTable waves;
    extremeGames extremes;
    std::string error;

private:
    bool readFile(const std::string& path, std::string& text);
    // Adds one shard's games, waves and best and worst games.
    bool take(const std::string& folder, const labStudy& shard);
    // Reads the recording at `path` into `text` when it is the game of `row`.
    bool readRecording(const std::string& path, const gameResult& row, const labStudy& shard, std::string& text);
};

#endif
