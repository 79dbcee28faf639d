// A game's ten best scores, kept in $XDG_DATA_HOME/gamehost/<game>/scores.txt as one
// "score<TAB>name<TAB>date" line per entry, best first.
#include "scoreTable.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "atomicFile.h"
#include "pathTools.h"

namespace {

// A table of ten short lines is tiny; anything much larger is not ours.
const std::streamoff largestTable = 4096;

// A sign, space or decimal point fails as well as the empty string, so std::stoi in parse() is
// handed nothing but digits. The cast matters because std::isdigit is undefined for negative
// values, which a plain char can hold.
bool digitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// YYYY-MM-DD, optionally followed by a time: the form isoDate writes, or a plain date
// someone typed in.
bool looksLikeDate(const std::string& text) {
    // The lower bound is what lets the loop below index text[0] to text[9] without a further
    // check.
    if (text.size() < 10 || text.size() > 32) return false;
    for (int i = 0; i < 10; ++i) {
        // Counting from 0, the dashes of YYYY-MM-DD stand at 4 and 7. Only the shape is tested,
        // not whether the month or day exists.
        bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    if (text.size() > 10 && text[10] != 'T') return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != ':' && c != '+' && c != '.')
            return false;
    return true;
}

}  // namespace

std::string scoreTable::defaultPath(const std::string& game) {
    std::string data = pathTools::xdgFolder("XDG_DATA_HOME", ".local/share");
    // An empty path is passed on rather than replaced by a guess; save() later turns it into its
    // message about the missing home folder.
    if (data.empty()) return std::string();
    return data + "/gamehost/" + pathTools::safeName(game, "game") + "/scores.txt";
}

// Cleaning a clean name changes nothing, and parse() depends on that: it accepts a name only if
// this function returns it unchanged.
std::string scoreTable::cleanName(const std::string& name) {
    std::string clean;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            clean += ' ';
        else if (u > 0x7f)
            clean += '?';
        else
            clean += c;
    }
    std::string::size_type first = clean.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > nameLength) clean.resize(nameLength);
    // The cut can leave a space at the end: "Grandmaster Bob" is cut to "Grandmaster " and then
    // trimmed to "Grandmaster". The first character is not a space by now, so a last one is always
    // found.
    std::string::size_type last = clean.find_last_not_of(' ');
    clean.resize(last + 1);
    return clean;
}

std::string scoreTable::isoDate(std::time_t when) {
    struct tm parts;
    // UTC, to agree with the literal Z in the format below.
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

bool scoreTable::parse(const std::string& line, scoreEntry& entry, std::string& problem) {
    std::string::size_type tab1 = line.find('\t');
    // With no first tab, tab2 becomes npos too, so the next test covers zero and one tab together;
    // its second half refuses a third tab.
    std::string::size_type tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos) {
        problem = "not three fields separated by tabs";
        return false;
    }
    std::string score = line.substr(0, tab1);
    std::string name = line.substr(tab1 + 1, tab2 - tab1 - 1);
    std::string date = line.substr(tab2 + 1);
    // Nine digits at most means 999999999 at most, which fits a 32-bit int, so std::stoi below
    // cannot throw for a value out of range.
    if (!digitsOnly(score) || score.size() > 9) {
        problem = "the score '" + score + "' is not a whole number";
        return false;
    }
    // A name that would need cleaning is refused, not quietly altered. The empty name needs its
    // own test because cleaning leaves it equal to itself.
    if (cleanName(name) != name || name.empty()) {
        problem = "the name is empty, too long or holds characters a name cannot";
        return false;
    }
    if (!looksLikeDate(date)) {
        problem = "the date '" + date + "' is not an ISO date";
        return false;
    }
    // The entry is filled only after all three fields have passed, so a failed parse leaves it
    // untouched.
    entry.score = std::stoi(score);
    entry.name = name;
    entry.date = date;
    return true;
}

bool scoreTable::load(std::time_t now) {
    table.clear();
    warning.clear();
    struct stat info;
    if (stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        warning = "cannot read the high scores " + file + ": " + std::strerror(errno) +
                  "; starting an empty table";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        warning = "the high scores " + file + " are not a file; starting an empty table";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        warning = "cannot read the high scores " + file + ": " + std::strerror(errno) +
                  "; starting an empty table";
        return false;
    }

    std::string problem;
    std::string content;
    // A file over the limit is not read at all; the problem set here also keeps the line loop from
    // starting.
    if (info.st_size > largestTable) {
        problem = "far too large for a table";
    } else {
        std::ostringstream all;
        all << in.rdbuf();
        content = all.str();
        if (content.find('\0') != std::string::npos) problem = "holds binary data";
    }

    std::vector<scoreEntry> read;
    std::istringstream lines(content);
    std::string line;
    int number = 0;
    while (problem.empty() && std::getline(lines, line)) {
        ++number;
        // The last line's break is optional, and so are carriage returns from other systems.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            // One empty line is accepted at the very end, where peek() finds nothing more. An
            // empty line followed by anything counts as damage.
            if (lines.peek() == EOF) break;
            problem = "line " + std::to_string(number) + " is empty";
            break;
        }
        scoreEntry entry;
        std::string why;
        if (!parse(line, entry, why)) {
            problem = "line " + std::to_string(number) + ": " + why;
        } else if (!read.empty() && entry.score > read.back().score) {
            problem = "line " + std::to_string(number) + " is out of order";
        } else if (static_cast<int>(read.size()) == capacity) {
            problem = "more than " + std::to_string(capacity) + " entries";
        } else {
            read.push_back(entry);
        }
    }

    if (problem.empty()) {
        table = read;
        return true;
    }
    std::string why;
    std::string aside = atomicFile::setAside(file, now, why);
    // An empty name means that the rename failed; `why` then holds the reason and the file is
    // still in its old place.
    if (aside.empty())
        warning = "the high scores " + file + " are damaged (" + problem + ") and " + why +
                  "; starting an empty table";
    else
        warning = "the high scores " + file + " were damaged (" + problem + "); kept them as " +
                  aside + " and started a new table";
    return false;
}

bool scoreTable::qualifies(int score) const {
    if (score <= 0) return false;
    // The room test comes first and keeps back() from being called on an empty table. In a full
    // table ending in 500, another 500 stays out and 501 gets in.
    return static_cast<int>(table.size()) < capacity || score > table.back().score;
}

// For 500 in a table of 900, 500, 500, 100 the loop passes three entries and the result is 3. This
// relies on the table being sorted, best first.
int scoreTable::placeFor(int score) const {
    if (!qualifies(score)) return -1;
    std::size_t place = 0;
    // Below every equal score: whoever got there first keeps the higher place.
    while (place < table.size() && table[place].score >= score) ++place;
    return static_cast<int>(place);
}

int scoreTable::insert(int score, const std::string& name, std::time_t when) {
    int found = placeFor(score);
    if (found < 0) return -1;
    std::size_t place = static_cast<std::size_t>(found);
    scoreEntry entry;
    entry.score = score;
    entry.name = cleanName(name);
    if (entry.name.empty()) entry.name = "Player";
    entry.date = isoDate(when);
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(place), entry);
    // One entry was added, so dropping one is enough. It is never the new one: in a full table
    // that had to beat the last entry, so it stands above it and the returned place stays valid.
    if (static_cast<int>(table.size()) > capacity) table.pop_back();
    return static_cast<int>(place);
}

std::string scoreTable::text() const {
    std::string out;
    for (const scoreEntry& entry : table)
        out += std::to_string(entry.score) + "\t" + entry.name + "\t" + entry.date + "\n";
    return out;
}

bool scoreTable::save() {
    error.clear();
    if (file.empty()) {
        error = "there is no place for the high scores (no home folder)";
        return false;
    }
    std::string why;
    // The order matters: the folders must exist before the file is written. The || stops at the
    // first failure, so `why` belongs to the step that failed.
    if (!pathTools::makeFolders(pathTools::parentOf(file), why) || !atomicFile::write(file, text(), why)) {
        error = "cannot save the high scores: " + why;
        return false;
    }
    return true;
}

void scoreTable::list(std::FILE* out, const std::string& gameTitle) const {
    if (table.empty()) {
        std::fprintf(out, "No high scores for %s yet.\n", gameTitle.c_str());
        return;
    }
    std::fprintf(out, "High scores of %s:\n", gameTitle.c_str());
    // Places are printed from 1, though insert() and placeFor() count from 0. The name column is
    // as wide as nameLength, so the dates line up.
    for (std::size_t i = 0; i < table.size(); ++i)
        std::fprintf(out, "%3zu. %9d  %-12s  %s\n", i + 1, table[i].score, table[i].name.c_str(),
                     table[i].date.c_str());
}
