// The launcher's remembered choices, in $XDG_CONFIG_HOME/gamehost/gamehost.cfg in the form
// of Allegro's config files: a section per game with one OPTION = CHOICE line per option
// (choices by caption), and the launcher's own section with the window scale. The file may
// be edited by hand, so each line is read on its own and written back as it was unless a
// choice in it changed.
#include "launcherSettings.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "atomicFile.h"
#include "fileLock.h"
#include "optionChoices.h"
#include "pathTools.h"
#include "utf8Text.h"

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
const std::size_t largestFile = 64 * 1024;

// Sections, keys and captions all compare through here, so a hand-typed "Scale" finds "scale".
bool sameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Text of nothing but blanks gives "". Once a first character is found the search from the end
// must succeed too, so the length cannot go wrong.
std::string trimmed(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string result;
    for (const std::string& part : parts) result += (result.empty() ? "" : ", ") + part;
    return result;
}

// Gives the fallback ids one spelling, so that looking them up in the map ignores case as
// sameText() does. The cast to unsigned char matters: tolower() is undefined for the negative
// values a plain char may have in UTF-8 text.
std::string lowered(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Text a person could have typed: UTF-8, and no control characters but tabs.
bool readableText(const std::string& text, std::string& problem) {
    if (!utf8Text::valid(text)) {
        problem = "is not UTF-8 text";
        return false;
    }
    // Tabs are allowed, so they are swapped for spaces in a copy before the control check; the
    // caller's text is untouched.
    std::string untabbed = text;
    std::replace(untabbed.begin(), untabbed.end(), '\t', ' ');
    if (utf8Text::hasControl(untabbed)) {
        problem = "holds binary data";
        return false;
    }
    return true;
}

const char* const formatKey = "format";
const char* const scaleKey = "scale";
const char* const playerKey = "player";
const char* const fullScreenKey = "fullscreen";
const int largestScale = 16;

}  // namespace

const char* const launcherSettings::ownSection = "gamehost";

std::string launcherSettings::defaultPath() {
    std::string config = pathTools::xdgFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : config + "/gamehost/gamehost.cfg";
}

// Makes a name that readLine() takes back unchanged as a section or key: "A=B [x]" becomes "A_B
// _x_". Trimming comes last, and a name of blanks alone ends up empty, which callers must allow
// for.
std::string launcherSettings::configName(const std::string& name) {
    std::string result;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // These four characters have a meaning to readLine(), and control characters would make
        // the line unreadable. Bytes from 0x80 up pass, so UTF-8 names survive.
        bool reserved = c == '[' || c == ']' || c == '=' || c == '#' || u < 0x20 || u == 0x7f;
        result += reserved ? '_' : c;
    }
    return trimmed(result);
}

// Sorts one line, without its line break, into a kind. The raw text is kept whatever the kind, as
// render() writes that and not the parsed parts. `problem` is set only for unreadable lines,
// worded to follow "line N ".
launcherSettings::line launcherSettings::readLine(const std::string& raw, const std::string& section,
                                                  bool sectionReadable, std::string& problem) {
    line result;
    result.raw = raw;
    result.section = section;
    std::string bare = trimmed(raw);
    if (bare.empty()) return result;
    // Tested on the whole line before its syntax, so even a comment with binary data in it counts
    // as unreadable.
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
        // "[]", "[ ]" and "[name" all leave the name empty and are refused below.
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
    // The first '=' splits the line, so a value may hold more of them: "a = b = c" is key "a" with
    // value "b = c".
    std::string::size_type equals = bare.find('=');
    std::string key = equals == std::string::npos ? std::string() : trimmed(bare.substr(0, equals));
    if (key.empty()) {
        problem = "is not NAME = VALUE";
        result.type = line::kind::unreadable;
        return result;
    }
    // No key is kept here, unlike for a line with a damaged value: without a known section it
    // could be matched to the wrong game.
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

// Fills `into` line by line and says how much of it can be used: `someLines` still delivers the
// good entries along with the unreadable lines, while `whole` means that nothing was taken and
// `into` is empty.
launcherSettings::outcome launcherSettings::readFile(const std::string& path, fileText& into, std::string& problem) {
    into = fileText();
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
    // Taken off so that it does not become part of the first line's text; the flag lets render()
    // put it back.
    std::string mark = utf8Text::byteOrderMark;
    if (content.compare(0, mark.size(), mark) == 0) {
        into.byteOrderMark = true;
        content.erase(0, mark.size());
    }
    std::string section;
    bool sectionReadable = true;
    int unread = 0;
    std::string first;
    std::string::size_type at = 0;
    // Stops at the end of the content, so a closing line break adds no empty line: "a\nb" and
    // "a\nb\n" both give two lines.
    for (int number = 1; at < content.size(); ++number) {
        std::string::size_type end = content.find('\n', at);
        std::string raw = content.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? content.size() : end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
            // The first line alone decides which break render() puts after every line.
            if (number == 1) into.lineBreak = "\r\n";
        }
        std::string why;
        line read = readLine(raw, section, sectionReadable, why);
        if (read.type == line::kind::section) {
            section = read.section;
            sectionReadable = true;
        } else if (read.type == line::kind::unreadable && !raw.empty() && trimmed(raw)[0] == '[') {
            // Whatever follows a header that does not read belongs to no section we know.
            sectionReadable = false;
        }
        // Only the first problem is spelled out; the rest are merely counted.
        if (read.type == line::kind::unreadable && unread++ == 0) first = "line " + std::to_string(number) + " " + why;
        into.lines.push_back(read);
    }
    const line* version = findEntry(into, ownSection, formatKey);
    // A file with no format line is read as the current format. With another number even lines
    // that look right may mean something else, so all are dropped.
    if (version && version->value != std::to_string(format)) {
        problem = "says it is in format " + version->value + ", one this gamehost does not know";
        into = fileText();
        return outcome::whole;
    }
    if (unread == 0) return outcome::read;
    problem = first;
    if (unread > 1) problem += " (and " + std::to_string(unread - 1) + (unread == 2 ? " more line)" : " more lines)");
    return outcome::someLines;
}

// The first match wins when a key is repeated, also across several headers of the same section.
// The pointer goes into `all.lines`, so it must not be used after put() has added or removed a
// line.
const launcherSettings::line* launcherSettings::findEntry(const fileText& all, const std::string& section,
                                                          const std::string& key) {
    for (const line& l : all.lines)
        if (l.type == line::kind::entry && sameText(l.section, section) && sameText(l.key, key)) return &l;
    return nullptr;
}

bool launcherSettings::hasUnreadable(const fileText& all, const std::string& section, const std::string& key) {
    for (const line& l : all.lines)
        if (l.type == line::kind::unreadable && !l.key.empty() && sameText(l.section, section) &&
            sameText(l.key, key))
            return true;
    return false;
}

// Sets the entry findEntry() would find, adds it if there is none, or removes it when `value` is
// empty. Returns whether anything changed, which setValue() uses to decide whether there is
// something to save.
bool launcherSettings::put(fileText& all, const std::string& section, const std::string& key,
                           const std::string& value) {
    std::vector<line>& lines = all.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        line& l = lines[i];
        if (l.type != line::kind::entry || !sameText(l.section, section) || !sameText(l.key, key)) continue;
        if (value.empty()) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        // Returning early keeps the line's own spacing. The comparison is exact, so a change of
        // case alone does rewrite the line.
        if (l.value == value) return false;
        l.value = value;
        // The key keeps the spelling it has in the file, not the caller's.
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
    // Runs on without stopping at the first match, so the last of several equal headers is the one
    // that counts.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].type == line::kind::section && sameText(lines[i].section, section)) header = i;
    if (header < lines.size()) {
        std::size_t end = header + 1;
        // A damaged header ends the section as well: readFile() gives up the section there, so an
        // entry placed beyond it would not be read back.
        while (end < lines.size() && lines[end].type != line::kind::section &&
               !(lines[end].type == line::kind::unreadable && trimmed(lines[end].raw)[0] == '['))
            ++end;
        std::size_t at = end;
        while (at > header + 1 && lines[at - 1].type == line::kind::blank) --at;
        // With the header at 0, an entry at 1, a blank at 2 and the next header at 3, `end` is 3
        // and the new entry goes in at 2, keeping the blank line between the sections.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added);
        return true;
    }
    line start;
    start.type = line::kind::section;
    start.section = section;
    start.raw = "[" + section + "]";
    line gap;
    // The launcher's own section goes first, where whoever opens the file sees what it is.
    if (sameText(section, ownSection)) {
        std::vector<line> top = {start, added};
        // The blank line is added only if the file does not already begin with one; an empty file
        // gets none.
        if (!lines.empty() && lines.front().type != line::kind::blank) top.push_back(gap);
        lines.insert(lines.begin(), top.begin(), top.end());
        return true;
    }
    if (!lines.empty() && lines.back().type != line::kind::blank) lines.push_back(gap);
    lines.push_back(start);
    lines.push_back(added);
    return true;
}

// Makes sure the file states its format, which readFile() checks before it trusts any entry. A
// line already there is left where it is.
void launcherSettings::markFormat(fileText& all) {
    if (findEntry(all, ownSection, formatKey)) return;
    std::string version = std::to_string(format);
    // put() adds at the end of the section's last header, so the entry is then looked up again and
    // moved directly below the first one.
    put(all, ownSection, formatKey, version);
    // The format line first in its section.
    std::vector<line>& lines = all.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].type != line::kind::entry || !sameText(lines[i].section, ownSection) ||
            !sameText(lines[i].key, formatKey))
            continue;
        // Copied before the erase, which destroys the element.
        line moved = lines[i];
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t h = 0; h < lines.size(); ++h) {
            if (lines[h].type == line::kind::section && sameText(lines[h].section, ownSection)) {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(h) + 1, moved);
                return;
            }
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), moved);
        return;
    }
}

// Joins the raw texts, each followed by a line break, so the result ends in one even if the file
// did not.
std::string launcherSettings::render(const fileText& all) {
    std::string out = all.byteOrderMark ? utf8Text::byteOrderMark : "";
    for (const line& l : all.lines) out += l.raw + all.lineBreak;
    return out;
}

// Starts afresh: changes not yet saved and the fallbacks of earlier apply() calls are forgotten. A
// missing file is no failure, just empty settings. False means there is a warning to show, but
// after `someLines` the entries that did read are in use.
bool launcherSettings::load() {
    contents = fileText();
    changes.clear();
    fallbacks.clear();
    warning.clear();
    std::string problem;
    switch (readFile(file, contents, problem)) {
        case outcome::read:
        case outcome::missing:
            return true;
        case outcome::someLines:
            warning = "the settings in " + file + ": " + problem + "; skipped, and kept as they are";
            return false;
        case outcome::whole:
            break;
    }
    warning = "ignoring the settings in " + file + ", which " + problem + "; using the defaults";
    return false;
}

// An absent entry and one with nothing after its '=' both give "".
std::string launcherSettings::value(const std::string& sectionName, const std::string& key) const {
    const line* found = findEntry(contents, sectionName, key);
    return found ? found->value : std::string();
}

// Takes effect in `contents` at once and is noted in `changes`, which save() replays on the file
// as it then finds it. An empty value removes the entry.
void launcherSettings::setValue(const std::string& sectionName, const std::string& key, const std::string& wanted) {
    std::string clean = trimmed(wanted);
    if (!put(contents, sectionName, key, clean)) return;
    // One change per key is enough, as the last one wins: LOW and then HIGH leaves a single change
    // to HIGH.
    for (change& c : changes) {
        if (sameText(c.section, sectionName) && sameText(c.key, key)) {
            c.value = clean;
            return;
        }
    }
    changes.push_back({sectionName, key, clean});
}

std::string launcherSettings::choice(const std::string& game, const std::string& option) const {
    return value(gameSection(game), configName(option));
}

std::string launcherSettings::gameSection(const std::string& game) {
    // A game that happens to share the launcher's section name must not overwrite it.
    std::string name = configName(game);
    // A game called "GameHost" gets "GameHost_game", and one whose name comes out empty gets
    // "_game", since an empty section name could not be read back.
    if (name.empty() || sameText(name, ownSection)) name += "_game";
    return name;
}

// Sets each option whose saved caption is still offered and returns how many were set. The table
// ends at the entry with a null name. Options left at another value while the file holds something
// for them go into `fallbacks`, so it should run before remember() for the same game.
int launcherSettings::apply(const std::string& game, gameOption* table, std::vector<std::string>& warnings) {
    if (!table) return 0;
    int applied = 0;
    std::string section = gameSection(game);
    for (gameOption* option = table; option->name; ++option) {
        std::string key = configName(option->name);
        // remember() builds the same id from the same parts; the two must stay alike.
        std::string id = lowered(section) + "/" + lowered(key);
        std::string saved = choice(game, option->name);
        if (saved.empty()) {
            // A line that did not read may still be a choice; the one in effect is not.
            if (hasUnreadable(contents, section, key)) fallbacks[id] = optionChoices::current(*option);
            continue;
        }
        std::vector<std::string> captions = optionChoices::captions(*option);
        bool found = false;
        for (std::size_t i = 0; i < captions.size() && !found; ++i) {
            // The file holds captions rather than positions, so a choice is still found after the
            // game reorders its list.
            if (!sameText(captions[i], saved)) continue;
            option->current = static_cast<int>(i);
            found = true;
        }
        if (found) {
            ++applied;
            continue;
        }
        std::string now = optionChoices::current(*option);
        // Perhaps a choice a newer version of the game offers: it stays in the file.
        fallbacks[id] = now;
        warnings.push_back("the remembered " + std::string(option->name) + " = " + saved + " of " + game +
                           " is no longer a choice (" + joined(captions) + "); using " +
                           (now.empty() ? "the game's default" : now));
    }
    return applied;
}

// Notes the current choices for the next save(), but only those the player seems to have made:
// values given for this run, untouched fallbacks and choices already in the file are passed over.
void launcherSettings::remember(const std::string& game, const gameOption* table,
                                const std::vector<std::pair<std::string, std::string>>& runOnly) {
    std::string name = gameSection(game);
    for (const gameOption* option = table; option && option->name; ++option) {
        std::string key = configName(option->name);
        std::string caption = trimmed(optionChoices::current(*option));
        if (key.empty()) continue;
        bool forThisRun = false;
        // A run-only value is skipped only while the option still shows it; once the player picks
        // another caption, that one is remembered.
        for (const auto& given : runOnly)
            if (sameText(given.first, option->name) && sameText(given.second, caption)) forThisRun = true;
        if (forThisRun) continue;
        auto fellBack = fallbacks.find(lowered(name) + "/" + lowered(key));
        // If the file says ULTRA and HIGH stood in for it, ULTRA stays in the file while HIGH is
        // current; picking LOW replaces it.
        if (fellBack != fallbacks.end() && sameText(fellBack->second, caption)) continue;
        // Captions match in any case, so "high" typed by hand is still the choice HIGH.
        if (sameText(value(name, key), caption)) continue;
        setValue(name, key, caption);
    }
}

// Returns 0 when no usable scale is remembered.
int launcherSettings::scale() const {
    std::string text = value(ownSection, scaleKey);
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to 16: "2x" stops at the 'x' and gives 0, as does
    // "17". A number too big for a long is clamped by strtol() and fails the range check.
    if (text.empty() || *end != '\0' || n < 1 || n > largestScale) return 0;
    return static_cast<int>(n);
}

// Zero or less removes the line, which scale() then reports as 0.
void launcherSettings::setScale(int scale) {
    setValue(ownSection, scaleKey, scale > 0 ? std::to_string(scale) : std::string());
}

bool launcherSettings::fullScreen() const {
    // Written by hand, any of the usual ways of saying yes counts.
    std::string text = value(ownSection, fullScreenKey);
    for (const char* yes : {"yes", "true", "on", "1"})
        if (sameText(text, yes)) return true;
    return false;
}

void launcherSettings::setFullScreen(bool full) { setValue(ownSection, fullScreenKey, full ? "yes" : "no"); }

std::string launcherSettings::playerName() const { return value(ownSection, playerKey); }

// configName() keeps control characters out of the line; an empty name removes it.
void launcherSettings::setPlayerName(const std::string& name) { setValue(ownSection, playerKey, configName(name)); }

// Merges this launcher's changes into the file rather than writing `contents` over it, so what
// another launcher saved meanwhile is kept. On failure `error` says why and `changes` stays, so a
// later save() can try again.
bool launcherSettings::save() {
    error.clear();
    if (file.empty()) {
        error = "there is no place for the settings (no home folder)";
        return false;
    }
    std::string why;
    // The folder has to exist before the lock is taken and the file written.
    if (!pathTools::makeFolders(pathTools::parentOf(file), why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    // From here to the rename no other launcher writes the file: the changes go into the
    // file as it is now, not as it was when this launcher started.
    fileLock lock;
    if (!lock.acquire(file, why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    atomicFile::clearStale(file);
    fileText now;
    std::string problem;
    // With `someLines` the unreadable lines are in `now` as well and go back into the file as they
    // are.
    outcome found = readFile(file, now, problem);
    if (found == outcome::whole && pathTools::exists(file)) {
        // Not ours to read, so not ours to write over: it is kept under another name.
        if (atomicFile::setAside(file, std::time(nullptr), why).empty()) {
            error = "cannot save the settings: " + file + " " + problem + ", and " + why;
            return false;
        }
        // `now` is empty at this point, so the file is begun anew with only this launcher's
        // changes and the format line.
        found = outcome::missing;
    }
    std::string before = render(now);
    for (const change& c : changes) put(now, c.section, c.key, c.value);
    markFormat(now);
    std::string after = render(now);
    // Both texts come from render(), so only a real change of entries leads to a write.
    if (found != outcome::missing && after == before) {
        contents = now;
        changes.clear();
        return true;
    }
    if (!atomicFile::write(file, after, why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    // From here on the getters also see what other launchers had saved.
    contents = now;
    changes.clear();
    return true;
}
