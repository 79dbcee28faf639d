// A game's ten best scores, kept in $XDG_DATA_HOME/gamehost/<game>/scores.txt as one
// "score<TAB>name<TAB>date" line per entry, best first.
#ifndef GAMEHOST_UI_SCORETABLE_H
#define GAMEHOST_UI_SCORETABLE_H

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

struct scoreEntry {
    int score = 0;
    std::string name;
    std::string date;  // ISO 8601, as written: YYYY-MM-DDTHH:MM:SSZ (UTC)
    bool operator==(const scoreEntry& o) const {
        return score == o.score && name == o.name && date == o.date;
    }
};

class scoreTable {
public:
    static constexpr int capacity = 10;
    static constexpr std::size_t nameLength = 12;

    // Where `game`'s table lives: $XDG_DATA_HOME (else ~/.local/share) /gamehost/<game>/
    // scores.txt, the game's name made safe as a folder name. Empty if there is no home.
    static std::string defaultPath(const std::string& game);

    explicit scoreTable(const std::string& path) : file(path) {}

    // Reads the table. A missing file is an empty table. A file that is not a table
    // (a line that does not read, entries out of order, more than ten) is renamed aside
    // and a new, empty table started; a file that cannot be read leaves the table empty.
    // Either way the result is false with one line in `warning`, which the caller prints.
    bool load(std::time_t now = std::time(nullptr));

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

    // Writes the table atomically, making the folders it needs. False with a one-line
    // `error`; the file on the disk is then what it was before.
    bool save();

    // Prints the table for `gamehost --scores`, best first: one line per entry with its
    // place, score, name and date, or a line that says there are no scores yet.
    void list(std::FILE* out, const std::string& gameTitle) const;

    // At most nameLength printable ASCII characters: tabs, line breaks and other control
    // characters become spaces, other bytes '?', and spaces at either end go.
    static std::string cleanName(const std::string& name);

    // `when` as the table writes dates: YYYY-MM-DDTHH:MM:SSZ.
    static std::string isoDate(std::time_t when);

    const std::vector<scoreEntry>& entries() const { return table; }
    const std::string& path() const { return file; }
    std::string warning;
    std::string error;

private:
    // Reads one line into `entry`; false with what is wrong in `problem`.
    static bool parse(const std::string& line, scoreEntry& entry, std::string& problem);
    std::string text() const;

    std::string file;
    std::vector<scoreEntry> table;
};

#endif
