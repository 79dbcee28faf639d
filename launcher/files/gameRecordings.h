// The recordings of the games played from the title, in the game's data folder beside its
// high-score table. A game's recording is named after the moment it ended and its score,
// which is what its table entry keeps, so an entry finds its recording without the table
// saying anything more. Recordings of entries stay as long as their entries; the others
// are kept as the last few games only, within a bound on their number and on their size,
// oldest removed first.
#ifndef GAMEHOST_GAMERECORDINGS_H
#define GAMEHOST_GAMERECORDINGS_H

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "scoreTable.h"

class gameRecordings {
public:
    // Kept besides the table's own: the last games, and no more than this much disk for them.
    static constexpr int keptGames = 10;
    static constexpr long long keptBytes = 8LL << 20;

    // The recordings of `game`: a folder beside its score table; empty if there is no home.
    static std::string folderFor(const std::string& game);

    explicit gameRecordings(const std::string& folder) : where(folder) {}

    const std::string& folder() const { return where; }

    // Makes the folder; false with `error`.
    bool prepare();

    // Where the `number`-th game of this launcher is written while it is played; no other
    // launcher writes there.
    std::string playingPath(unsigned number) const;

    // The recording of a game that ended at `ended` with `score`: the name the table entry
    // of that game finds.
    std::string finishedPath(std::time_t ended, int score) const;

    // The recording of a table entry; empty for an entry that cannot have one (a date typed
    // by hand without the time to the second). The file may be missing.
    std::string fileOf(const scoreEntry& entry) const;
    // Whether `entry` has a recording here.
    bool has(const scoreEntry& entry) const;
    // Which of `table`'s entries have one, by place.
    std::vector<bool> watchable(const std::vector<scoreEntry>& table) const;

    // --scores: the high-score table of the game named `gameName`, best first, each entry
    // that can be watched again marked; `warning` says what of the table could not be read.
    static void listScores(std::FILE* out, const std::string& gameTitle, const std::string& gameName,
                           std::string& warning);
    // The recording of place `rank` (from 0) of `table`, the high scores of `gameTitle`;
    // empty with a one-line `error` when the table has no such place or the entry has no
    // recording.
    std::string ofPlace(const std::vector<scoreEntry>& table, int rank, const std::string& gameTitle);

    // Gives the finished recording `written` (a file of this folder) its name after the
    // game's end and score. Names are never shared: when another game of the same score
    // ended at the same second (another launcher's), `ended` moves on to the next free
    // second, and that is the time the game's table entry must be dated with. On a file
    // system without hard links the recording is renamed instead, never over another.
    // Returns where the recording is now; where it was, with a one-line `error`, when it
    // could not be named (no name free, a name longer than the system takes, a folder that
    // refuses it).
    std::string keep(const std::string& written, std::time_t& ended, int score);

    // Removes the recordings of the oldest games that are no entry of `table` beyond
    // keptGames and keptBytes; `newest` (the game just played) is never removed, nor a game
    // another launcher is still playing, nor a file that is not one of these recordings.
    // Answers how many were removed.
    int prune(const std::vector<scoreEntry>& table, const std::string& newest) const;

    std::string error;

private:
    std::string where;
};

#endif
