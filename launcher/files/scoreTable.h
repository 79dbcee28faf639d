// A game's ten best scores, kept in $XDG_DATA_HOME/gamehost/<game>/scores.txt as one
// "score<TAB>name<TAB>date" line per entry, best first.
#ifndef GAMEHOST_SCORETABLE_H
#define GAMEHOST_SCORETABLE_H

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "scoreEntry.h"

class scoreTable {
public:
    static constexpr int capacity = scoreEntry::tableSize;
    static constexpr std::size_t nameLength = scoreEntry::nameLength;

    // Where `game`'s table lives: $XDG_DATA_HOME (else ~/.local/share) /gamehost/<game>/
    // scores.txt, the game's name made safe as a folder name. Empty if there is no home.
    static std::string defaultPath(const std::string& game);

    explicit scoreTable(const std::string& path) : file(path) {}

    // Reads the table, and never changes the file or its folder (`gamehost --scores` only
    // reads). Every line that reads is kept, the best ten of them, best first (equal scores
    // in the file's order); blank lines are nothing. Lines that do not read stay in the file
    // until the next save() moves them aside. A missing file is an empty table. The result is
    // false with one line in `warning`, which the caller shows, when something could not be
    // read: some lines, or the whole file (then the table starts empty, and save() keeps new
    // scores beside that file instead of writing over it).
    bool load();

    // True when `score` would enter the table: there is room or it beats the last entry.
    // Nothing scores a place with 0 or less.
    bool qualifies(int score) const;

    // The place from 0 that insert() would give `score` now, or -1 if it does not qualify:
    // what the name-entry box announces before there is a name.
    int placeFor(int score) const;

    // Adds an entry (the name made safe with cleanName) below every equal score already
    // there. Returns its place from 0, or -1 if it does not qualify. The table is not
    // written until save().
    int insert(int score, const std::string& name, std::time_t when = std::time(nullptr));

    // Adds the entries insert()ed since the last save to the table on the disk as it is now,
    // under a lock, so that what another launcher saved meanwhile stays: the best ten of
    // both are written, atomically, making the folders needed. Lines of the file that do not
    // read are first kept in scores.txt.damaged-YYYYMMDD-HHMMSS. A file that cannot be read
    // at all is never written over: the new entries go to scores.txt.unsaved-YYYYMMDD-HHMMSS
    // beside it (`keptIn`) and the result is false. False with a one-line `error` naming the
    // table; the table on the disk is then what it was, and the entries wait for the next save
    // of this table and, so that leaving the panel does not lose them, in
    // scores.txt.unsaved-YYYYMMDD-HHMMSS beside it (`keptIn`), which that save removes.
    bool save(std::time_t now = std::time(nullptr));

    // Where the entry insert() added last stands now, from 0: after a save it may have moved
    // down, or out (-1), below scores another launcher saved meanwhile. -1 with none added.
    int lastPlace() const;

    // Prints the table for `gamehost --scores`, best first: one line per entry with its
    // place, score, name and date, or a line that says there are no scores yet. Entries
    // whose place is true in `watchable` (if given) are marked as having a recording, and a
    // last line says how to watch them.
    void list(std::FILE* out, const std::string& gameTitle, const std::vector<bool>* watchable = nullptr) const;

    // A name as the table keeps it (see scoreEntry::cleanName).
    static std::string cleanName(const std::string& name) { return scoreEntry::cleanName(name); }

    // `when` as the table writes dates: YYYY-MM-DDTHH:MM:SSZ.
    static std::string isoDate(std::time_t when);

    const std::vector<scoreEntry>& entries() const { return table; }
    const std::string& path() const { return file; }
    std::string warning;
    std::string error;
    std::string keptIn;  // where save() kept entries it could not put in the table

private:
    // Reads one line into `entry`; false with what is wrong in `problem`.
    static bool parse(const std::string& line, scoreEntry& entry, std::string& problem);
    // Reads a file's text: its entries (all of them, best first) and the lines that do not
    // read, with a problem line for the first of those.
    static void parseText(const std::string& content, std::vector<scoreEntry>& entries,
                          std::vector<std::string>& badLines, std::string& firstProblem);
    static std::string text(const std::vector<scoreEntry>& entries);
    bool failSave(const std::string& why);
    // failSave(), keeping the entries that wait in a file beside the table.
    bool failKeeping(const std::string& why, std::time_t now);

    std::string file;
    std::vector<scoreEntry> table;
    std::vector<scoreEntry> added;  // inserted, not saved yet
    scoreEntry newest;              // the last one inserted
    bool inserted = false;
    std::string pendingAside;  // where the entries in `added` wait beside the table; empty if nowhere
};

#endif
