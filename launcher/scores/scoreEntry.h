// One high score as the table keeps it and the panels show it: the score, the name and the
// date, with the table's size and what a name may hold. The file it lives in is files/'s
// scoreTable; what is here knows no file, so the panels can show scores without one.
#ifndef GAMEHOST_SCOREENTRY_H
#define GAMEHOST_SCOREENTRY_H

#include <cstddef>
#include <string>

struct scoreEntry {
    static constexpr int tableSize = 10;             // a game keeps its ten best
    static constexpr std::size_t nameLength = 12;   // characters of a name, at most

    int score = 0;
    std::string name;
    std::string date;  // ISO 8601, as written: YYYY-MM-DDTHH:MM:SSZ (UTC)
    bool operator==(const scoreEntry& o) const {
        return score == o.score && name == o.name && date == o.date;
    }

    // At most nameLength printable ASCII characters: tabs, line breaks and other control
    // characters become spaces, other bytes '?', and spaces at either end go.
    static std::string cleanName(const std::string& name);
};

#endif
