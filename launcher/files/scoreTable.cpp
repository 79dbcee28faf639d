// A game's ten best scores, kept in $XDG_DATA_HOME/gamehost/<game>/scores.txt as one
// "score<TAB>name<TAB>date" line per entry, best first (a line typed by hand may leave the
// date out).
#include "scoreTable.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "atomicFile.h"
#include "fileLock.h"
#include "pathTools.h"
#include "utf8Text.h"
#include "wholeNumber.h"

namespace {

// A table of ten short lines is well under a kilobyte; one someone kept adding to by hand
// can be longer, but nothing this large is a table.
const std::size_t largestTable = 64 * 1024;

std::string spacesOff(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool digitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// YYYY-MM-DD, optionally followed by a time: the form isoDate writes, or a plain date
// someone typed in.
bool looksLikeDate(const std::string& text) {
    if (text.size() < 10 || text.size() > 32) return false;
    for (int i = 0; i < 10; ++i) {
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
    if (data.empty()) return std::string();
    return data + "/gamehost/" + pathTools::safeName(game, "game") + "/scores.txt";
}

std::string scoreTable::isoDate(std::time_t when) {
    struct tm parts;
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

bool scoreTable::parse(const std::string& line, scoreEntry& entry, std::string& problem) {
    std::string::size_type tab1 = line.find('\t');
    std::string::size_type tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    // The date may be left out of a line typed by hand: "score<TAB>name".
    if (tab1 == std::string::npos ||
        (tab2 != std::string::npos && line.find('\t', tab2 + 1) != std::string::npos)) {
        problem = "not a score, a name and a date separated by tabs";
        return false;
    }
    if (tab2 == std::string::npos) tab2 = line.size();
    std::string score = spacesOff(line.substr(0, tab1));
    std::string name = spacesOff(line.substr(tab1 + 1, tab2 - tab1 - 1));
    std::string date = tab2 < line.size() ? spacesOff(line.substr(tab2 + 1)) : std::string();
    if (!digitsOnly(score)) {
        problem = "the score '" + score + "' is " +
                  (score.size() > 1 && score[0] == '-' && digitsOnly(score.substr(1)) ? "below zero"
                                                                                       : "not a whole number");
        return false;
    }
    long long value = 0;
    if (!wholeNumber::read(score, 0, INT_MAX, value)) {
        problem = "the score '" + score + "' is too large: a table holds scores up to " + std::to_string(INT_MAX);
        return false;
    }
    if (!utf8Text::valid(name)) {
        problem = "the name is not UTF-8 text";
        return false;
    }
    if (name.empty() || utf8Text::length(name) > nameLength || utf8Text::hasControl(name)) {
        problem = "the name is empty, longer than " + std::to_string(nameLength) +
                  " characters or holds control characters";
        return false;
    }
    if (date.empty() && looksLikeDate(name)) {
        problem = "a score and a date without a name";
        return false;
    }
    if (!date.empty() && !looksLikeDate(date)) {
        problem = "the date '" + date + "' is not an ISO date";
        return false;
    }
    entry.score = static_cast<int>(value);
    entry.name = name;
    entry.date = date;
    return true;
}

void scoreTable::parseText(const std::string& content, std::vector<scoreEntry>& entries,
                           std::vector<std::string>& badLines, std::string& firstProblem) {
    entries.clear();
    badLines.clear();
    firstProblem.clear();
    std::string::size_type at = 0;
    int number = 0;
    while (at < content.size()) {
        std::string::size_type end = content.find('\n', at);
        std::string raw = content.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? content.size() : end + 1;
        ++number;
        // Carriage returns from other systems are no part of a line.
        std::string line = raw;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (spacesOff(line).empty()) continue;
        scoreEntry entry;
        std::string why;
        if (line.find('\0') != std::string::npos)
            why = "it holds binary data";
        else if (parse(line, entry, why))
            entries.push_back(entry);
        if (why.empty()) continue;
        badLines.push_back(raw);
        if (firstProblem.empty()) firstProblem = "line " + std::to_string(number) + " (" + why + ")";
    }
    // Best first; equal scores keep the file's order, so whoever got there first stays above.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const scoreEntry& a, const scoreEntry& b) { return a.score > b.score; });
}

bool scoreTable::load() {
    table.clear();
    added.clear();
    inserted = false;
    warning.clear();
    std::string content, why;
    switch (atomicFile::read(file, largestTable, content, why)) {
        case atomicFile::readResult::missing:
            return true;
        case atomicFile::readResult::tooLarge:
            warning = "the high scores " + file + " " + why +
                      " to be a table; showing none, and the next save moves it aside";
            return false;
        case atomicFile::readResult::notAFile:
        case atomicFile::readResult::failed:
            warning = "the high scores " + file + " " + why +
                      "; showing none, and a new score is kept beside it rather than written over it";
            return false;
        case atomicFile::readResult::read:
            break;
    }
    std::vector<std::string> bad;
    std::string problem;
    parseText(content, table, bad, problem);
    if (static_cast<int>(table.size()) > capacity) table.resize(capacity);
    if (bad.empty()) return true;
    std::string more = bad.size() == 1 ? std::string()
                                       : " and " + std::to_string(bad.size() - 1) +
                                             (bad.size() == 2 ? " more line" : " more lines");
    warning = "the high scores " + file + ": " + problem + more +
              " cannot be read; showing the rest, and the next save keeps " +
              (bad.size() == 1 ? "that line" : "those lines") + " in " + file + ".damaged-<date>";
    return false;
}

bool scoreTable::qualifies(int score) const {
    if (score <= 0) return false;
    return static_cast<int>(table.size()) < capacity || score > table.back().score;
}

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
    if (static_cast<int>(table.size()) > capacity) table.pop_back();
    added.push_back(entry);
    newest = entry;
    inserted = true;
    return static_cast<int>(place);
}

int scoreTable::lastPlace() const {
    if (!inserted) return -1;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == newest) return static_cast<int>(i);
    return -1;
}

std::string scoreTable::text(const std::vector<scoreEntry>& entries) {
    std::string out;
    for (const scoreEntry& entry : entries)
        out += std::to_string(entry.score) + "\t" + entry.name + (entry.date.empty() ? "" : "\t" + entry.date) + "\n";
    return out;
}

bool scoreTable::failSave(const std::string& why) {
    error = "cannot save the high scores: " + why;
    return false;
}

bool scoreTable::failKeeping(const std::string& why, std::time_t now) {
    failSave(why);
    if (added.empty()) return false;
    // The player leaves the panel, and with it this table: a score that waits only here for
    // the next save would go with it. It waits in a file of its own beside the table too,
    // in the table's format, replaced as more wait; the save that puts them in removes it.
    std::string aside = pendingAside.empty() ? atomicFile::freeName(file + ".unsaved-" + pathTools::fileStamp(now))
                                             : pendingAside;
    std::string writeWhy;
    if (!atomicFile::write(aside, text(added), writeWhy)) {
        error += ", and it could not be kept beside it either (" + writeWhy + ")";
        return false;
    }
    pendingAside = aside;
    keptIn = aside;
    error += "; your score was kept in " + aside;
    return false;
}

bool scoreTable::save(std::time_t now) {
    error.clear();
    keptIn.clear();
    if (file.empty()) {
        error = "there is no place for the high scores (no home folder)";
        return false;
    }
    std::string why;
    if (!pathTools::makeFolders(pathTools::parentOf(file), why)) return failKeeping(why, now);
    // From here to the rename, no other launcher writes the table: what is read now is what
    // the new table is made from.
    fileLock lock;
    if (!lock.acquire(file, why)) return failKeeping(why, now);
    atomicFile::clearStale(file);

    std::string content;
    std::vector<scoreEntry> onDisk;
    std::vector<std::string> bad;
    std::string problem;
    switch (atomicFile::read(file, largestTable, content, why)) {
        case atomicFile::readResult::missing:
            break;
        case atomicFile::readResult::read:
            parseText(content, onDisk, bad, problem);
            break;
        case atomicFile::readResult::tooLarge: {
            // Nothing of it was read, so all of it goes aside, as it is.
            std::string moveWhy;
            if (atomicFile::setAside(file, now, moveWhy).empty())
                return failKeeping(file + " " + why + ", and " + moveWhy, now);
            break;
        }
        case atomicFile::readResult::notAFile:
        case atomicFile::readResult::failed: {
            // What cannot be read may still be somebody's scores: it is left as it is, and the
            // new ones are kept beside it in the same format, to be put back by hand.
            std::string unread = file + " " + why + ", so it is left as it is";
            if (added.empty()) return failSave(unread);
            std::string aside = pendingAside.empty()
                                    ? atomicFile::freeName(file + ".unsaved-" + pathTools::fileStamp(now))
                                    : pendingAside;
            std::string writeWhy;
            if (!atomicFile::write(aside, text(added), writeWhy)) return failSave(unread + ", and " + writeWhy);
            keptIn = aside;
            // There for good now, to be put back by hand: no later save of ours removes it.
            pendingAside.clear();
            added.clear();
            return failSave(unread + "; your score was kept in " + aside);
        }
    }
    if (!bad.empty()) {
        std::string lines;
        for (const std::string& line : bad) lines += line + "\n";
        std::string aside = atomicFile::freeName(file + ".damaged-" + pathTools::fileStamp(now));
        if (!atomicFile::write(aside, lines, why)) return failKeeping(why, now);
    }

    std::vector<scoreEntry> merged = onDisk;
    for (const scoreEntry& entry : added)
        if (std::find(onDisk.begin(), onDisk.end(), entry) == onDisk.end()) merged.push_back(entry);
    // Scores already on the disk stay above equal new ones, as in insert().
    std::stable_sort(merged.begin(), merged.end(),
                     [](const scoreEntry& a, const scoreEntry& b) { return a.score > b.score; });
    if (static_cast<int>(merged.size()) > capacity) merged.resize(capacity);
    if (!atomicFile::write(file, text(merged), why)) return failKeeping(why, now);
    table = merged;
    added.clear();
    // The scores that waited beside the table are in it now.
    if (!pendingAside.empty()) std::remove(pendingAside.c_str());
    pendingAside.clear();
    return true;
}

void scoreTable::list(std::FILE* out, const std::string& gameTitle, const std::vector<bool>* watchable) const {
    if (table.empty()) {
        std::fprintf(out, "No high scores for %s yet.\n", gameTitle.c_str());
        return;
    }
    std::fprintf(out, "High scores of %s:\n", gameTitle.c_str());
    bool anyWatchable = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Padded by characters, not bytes, so that a name with accents lines up too.
        std::size_t shown = utf8Text::length(table[i].name);
        std::string pad(shown < nameLength ? nameLength - shown : 0, ' ');
        bool recorded = watchable && i < watchable->size() && (*watchable)[i];
        anyWatchable = anyWatchable || recorded;
        std::fprintf(out, "%3zu. %9d  %s%s  %s%s\n", i + 1, table[i].score, table[i].name.c_str(), pad.c_str(),
                     table[i].date.c_str(), recorded ? "  [replay]" : "");
    }
    if (anyWatchable) std::fprintf(out, "Entries marked [replay] can be watched: gamehost --watch N\n");
}
