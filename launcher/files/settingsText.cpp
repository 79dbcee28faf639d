// The text of a settings file in the form of Allegro's config files, line by line, kept as it
// was written but for the values put into it.
#include "settingsText.h"

#include <strings.h>

#include <algorithm>
#include <cstddef>

#include "atomicFile.h"
#include "utf8Text.h"

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
const std::size_t largestFile = 64 * 1024;

// Text a person could have typed: UTF-8, and no control characters but tabs.
bool readableText(const std::string& text, std::string& problem) {
    if (!utf8Text::valid(text)) {
        problem = "is not UTF-8 text";
        return false;
    }
    std::string untabbed = text;
    std::replace(untabbed.begin(), untabbed.end(), '\t', ' ');
    if (utf8Text::hasControl(untabbed)) {
        problem = "holds binary data";
        return false;
    }
    return true;
}

}  // namespace

bool settingsText::sameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string settingsText::trimmed(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

settingsText::line settingsText::readLine(const std::string& raw, const std::string& section, bool sectionReadable,
                                          std::string& problem) {
    line result;
    result.raw = raw;
    result.section = section;
    std::string bare = trimmed(raw);
    if (bare.empty()) return result;
    if (!readableText(raw, problem)) {
        result.type = line::kind::unreadable;
        // The name may still read, and tells which choice this line was meant to hold.
        std::string::size_type equals = raw.find('=');
        std::string key = equals == std::string::npos ? std::string() : trimmed(raw.substr(0, equals));
        std::string ignored;
        if (sectionReadable && !key.empty() && key[0] != '[' && key[0] != '#' && readableText(key, ignored))
            result.key = key;
        return result;
    }
    if (bare[0] == '#') {
        result.type = line::kind::comment;
        return result;
    }
    if (bare[0] == '[') {
        std::string name = bare.size() >= 2 && bare.back() == ']' ? trimmed(bare.substr(1, bare.size() - 2)) : "";
        if (name.empty()) {
            problem = "is not a [section]";
            result.type = line::kind::unreadable;
            return result;
        }
        result.type = line::kind::section;
        result.section = name;
        return result;
    }
    std::string::size_type equals = bare.find('=');
    std::string key = equals == std::string::npos ? std::string() : trimmed(bare.substr(0, equals));
    if (key.empty()) {
        problem = "is not NAME = VALUE";
        result.type = line::kind::unreadable;
        return result;
    }
    if (!sectionReadable) {
        problem = "is under a [section] header that does not read";
        result.type = line::kind::unreadable;
        return result;
    }
    result.type = line::kind::entry;
    result.key = key;
    result.value = trimmed(bare.substr(equals + 1));
    return result;
}

settingsText::outcome settingsText::read(const std::string& path, std::string& problem) {
    lines.clear();
    byteOrderMark = false;
    lineBreak = "\n";
    problem.clear();
    std::string content, why;
    switch (atomicFile::read(path, largestFile, content, why)) {
        case atomicFile::readResult::missing:
            return outcome::missing;
        case atomicFile::readResult::read:
            break;
        default:
            problem = why;
            return outcome::whole;
    }
    std::string mark = utf8Text::byteOrderMark;
    if (content.compare(0, mark.size(), mark) == 0) {
        byteOrderMark = true;
        content.erase(0, mark.size());
    }
    // Lines before the first header are the top section's: Allegro reads them as its
    // section without a name, and for this file that is the launcher's own.
    std::string section = topSection;
    bool sectionReadable = true;
    int unread = 0;
    std::string first;
    std::string::size_type at = 0;
    for (int number = 1; at < content.size(); ++number) {
        std::string::size_type end = content.find('\n', at);
        std::string raw = content.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? content.size() : end + 1;
        // Each line keeps its own break, so that a file whose lines end in different ways
        // goes back to the disk byte for byte.
        // A last line without a break gets one when written back, as any editor gives it.
        std::string ending = end == std::string::npos ? "" : "\n";
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
            ending = "\r\n";
        }
        if (number == 1 && !ending.empty()) lineBreak = ending;
        std::string why;
        line read = readLine(raw, section, sectionReadable, why);
        read.ending = ending;
        if (read.type == line::kind::section) {
            section = read.section;
            sectionReadable = true;
        } else if (read.type == line::kind::unreadable && !raw.empty() && trimmed(raw)[0] == '[') {
            // Whatever follows a header that does not read belongs to no section we know.
            sectionReadable = false;
        }
        if (read.type == line::kind::unreadable && unread++ == 0) first = "line " + std::to_string(number) + " " + why;
        lines.push_back(read);
    }
    if (unread == 0) return outcome::read;
    problem = first;
    if (unread > 1) problem += " (and " + std::to_string(unread - 1) + (unread == 2 ? " more line)" : " more lines)");
    return outcome::someLines;
}

const settingsText::line* settingsText::find(const std::string& section, const std::string& key) const {
    for (const line& l : lines)
        if (l.type == line::kind::entry && sameName(l.section, section) && sameName(l.key, key)) return &l;
    return nullptr;
}

bool settingsText::hasUnreadable(const std::string& section, const std::string& key) const {
    for (const line& l : lines)
        if (l.type == line::kind::unreadable && !l.key.empty() && sameName(l.section, section) &&
            sameName(l.key, key))
            return true;
    return false;
}

bool settingsText::put(const std::string& section, const std::string& key, const std::string& value) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        line& l = lines[i];
        if (l.type != line::kind::entry || !sameName(l.section, section) || !sameName(l.key, key)) continue;
        if (value.empty()) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (l.value == value) return false;
        l.value = value;
        l.raw = l.key + " = " + value;
        return true;
    }
    if (value.empty()) return false;
    line added;
    added.type = line::kind::entry;
    added.section = section;
    added.key = key;
    added.value = value;
    added.raw = key + " = " + value;
    // At the end of the section's last header, before the blank lines that part it from the next.
    std::size_t header = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].type == line::kind::section && sameName(lines[i].section, section)) header = i;
    if (header < lines.size()) {
        std::size_t end = header + 1;
        while (end < lines.size() && lines[end].type != line::kind::section &&
               !(lines[end].type == line::kind::unreadable && trimmed(lines[end].raw)[0] == '['))
            ++end;
        std::size_t at = end;
        while (at > header + 1 && lines[at - 1].type == line::kind::blank) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added);
        return true;
    }
    line start;
    start.type = line::kind::section;
    start.section = section;
    start.raw = "[" + section + "]";
    line gap;
    // The top section goes first, where whoever opens the file sees what it is. Lines typed
    // above every header were read as this section's already, so they stay its own under it.
    if (!topSection.empty() && sameName(section, topSection)) {
        std::vector<line> top = {start, added};
        if (!lines.empty() && lines.front().type != line::kind::blank) top.push_back(gap);
        lines.insert(lines.begin(), top.begin(), top.end());
        return true;
    }
    if (!lines.empty() && lines.back().type != line::kind::blank) lines.push_back(gap);
    lines.push_back(start);
    lines.push_back(added);
    return true;
}

void settingsText::putFirst(const std::string& section, const std::string& key, const std::string& value) {
    if (find(section, key)) return;
    put(section, key, value);
    // Moved from where put() left it to just below the section's header.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].type != line::kind::entry || !sameName(lines[i].section, section) ||
            !sameName(lines[i].key, key))
            continue;
        line moved = lines[i];
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t h = 0; h < lines.size(); ++h) {
            if (lines[h].type == line::kind::section && sameName(lines[h].section, section)) {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(h) + 1, moved);
                return;
            }
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), moved);
        return;
    }
}

std::string settingsText::text() const {
    std::string out = byteOrderMark ? utf8Text::byteOrderMark : "";
    for (const line& l : lines) out += l.raw + (l.ending.empty() ? lineBreak : l.ending);
    return out;
}
