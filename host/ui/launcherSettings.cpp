// The launcher's remembered choices, in $XDG_CONFIG_HOME/gamehost/gamehost.cfg through
// Allegro's config routines: a section per game with one OPTION = CHOICE line per option
// (choices by caption), and the launcher's own section with the window scale.
#include "launcherSettings.h"

#include <allegro.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "atomicFile.h"
#include "optionChoices.h"
#include "pathTools.h"

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
const std::streamoff largestFile = 64 * 1024;

// Sections, keys and captions are all matched through this, without regard to case, so "Scale" and
// "scale" name the same entry.
bool sameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The carriage return counts as a blank because getline leaves it on lines that end in CR LF. Text
// made only of blanks gives an empty string, and that early return also means the last search must
// find something.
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

const char* const formatKey = "format";
const char* const scaleKey = "scale";
const char* const playerKey = "player";
const int largestScale = 16;

}  // namespace

const char* const launcherSettings::ownSection = "gamehost";

std::string launcherSettings::defaultPath() {
    std::string config = pathTools::xdgFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : config + "/gamehost/gamehost.cfg";
}

// Each reserved character becomes one '_', so "Speed [x=2]" turns into "Speed _x_2_". Lookups and
// stores must both pass names through here, or a choice saved under the cleaned name would not be
// found under the raw one.
std::string launcherSettings::configName(const std::string& name) {
    std::string result;
    for (char c : name) {
        // Without the cast, a byte of 0x80 or more would be negative where char is signed, and
        // would be taken for a control character; as it is, accented letters pass through
        // unchanged.
        unsigned char u = static_cast<unsigned char>(c);
        bool reserved = c == '[' || c == ']' || c == '=' || c == '#' || u < 0x20 || u == 0x7f;
        result += reserved ? '_' : c;
    }
    return trimmed(result);
}

// Checks only the shape of the text, line by line, and stops at the first bad line. What the
// sections and keys mean is left to readFile(), which calls this before Allegro sees the file.
bool launcherSettings::scanText(const std::string& text, std::string& problem) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        for (char c : line) {
            unsigned char u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\t' && c != '\r') || u == 0x7f) {
                problem = "line " + std::to_string(number) + " holds binary data";
                return false;
            }
        }
        std::string bare = trimmed(line);
        if (bare.empty() || bare[0] == '#') continue;
        if (bare[0] == '[') {
            // The shortest header accepted is three characters, such as "[a]"; "[]" and a lone "["
            // are refused.
            if (bare.back() != ']' || bare.size() < 3) {
                problem = "line " + std::to_string(number) + " is not a [section]";
                return false;
            }
            continue;
        }
        std::string::size_type equals = bare.find('=');
        // Only the name before the first '=' must be present: "=5" is refused, while "name="
        // passes and so does a value that holds further '=' signs.
        if (equals == std::string::npos || trimmed(bare.substr(0, equals)).empty()) {
            problem = "line " + std::to_string(number) + " is not NAME = VALUE";
            return false;
        }
    }
    return true;
}

// Goes from cheap checks to costly ones: file type and size, then the raw text, then Allegro's
// reading, then the format mark. Every failure leaves `read` empty and a reason in `problem`.
// load() uses it on the real file and save() on the temporary one it has just written.
bool launcherSettings::readFile(const std::string& path, contents& read, std::string& problem) {
    read.clear();
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "it is not a file";
        return false;
    }
    // Tested before the contents are read, so a huge file never gets into memory.
    if (info.st_size > largestFile) {
        problem = "it is far too large for settings";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    if (!in || !(all << in.rdbuf())) {
        // An empty file reads nothing, which the stream counts as a failure.
        if (in && info.st_size == 0) return true;
        problem = std::string("it cannot be read: ") + std::strerror(errno ? errno : EIO);
        return false;
    }
    if (!scanText(all.str(), problem)) return false;

    // The text is sound; Allegro reads it as the game's own config reader would. Its own
    // configuration goes onto the stack meanwhile, so nothing else sees this file.
    push_config_state();
    // From here to pop_config_state() there must be no early return, or the caller would be left
    // with this file as Allegro's current configuration.
    set_config_file(path.c_str());
    // Starts as null so that Allegro allocates the list itself; free_config_entries() releases it
    // below. The key lists are handled the same way.
    const char** sectionNames = nullptr;
    int sectionCount = list_config_sections(&sectionNames);
    for (int s = 0; s < sectionCount; ++s) {
        section one;
        // Allegro lists sections with their brackets; the model keeps the bare name.
        one.name = sectionNames[s];
        if (one.name.size() >= 2 && one.name.front() == '[' && one.name.back() == ']')
            one.name = one.name.substr(1, one.name.size() - 2);
        const char** keys = nullptr;
        int keyCount = list_config_entries(sectionNames[s], &keys);
        for (int k = 0; k < keyCount; ++k) {
            // The text belongs to Allegro's loaded configuration, so it is copied into the model's
            // own strings before the state is popped.
            const char* value = get_config_string(sectionNames[s], keys[k], "");
            one.entries.push_back({keys[k], value ? value : ""});
        }
        if (keys) free_config_entries(&keys);
        read.push_back(one);
    }
    if (sectionNames) free_config_entries(&sectionNames);
    pop_config_state();

    // With no sections there is nothing to interpret, so an empty file or one of comments alone is
    // accepted without a format mark.
    if (read.empty()) return true;
    const section* own = find(read, ownSection);
    // Points into a string owned by `read`, so it is valid only until `read` is cleared. If the
    // format line occurs more than once, the last one counts.
    const char* mark = nullptr;
    if (own)
        for (const entry& e : own->entries)
            if (sameText(e.key, formatKey)) mark = e.value.c_str();
    if (!mark) {
        problem = "it is not a gamehost settings file (no [gamehost] format line)";
        read.clear();
        return false;
    }
    // Compared as text, not as a number: with format 1, "1" is accepted and "01" is refused.
    if (std::string(mark) != std::to_string(format)) {
        problem = std::string("it is in format ") + mark + ", which this gamehost does not know";
        // Cleared only after the message is built, because `mark` points into these entries.
        read.clear();
        return false;
    }
    return true;
}

// The result points into `all`, so adding or removing sections there can leave it dangling. The
// first match wins.
const launcherSettings::section* launcherSettings::find(const contents& all, const std::string& name) {
    for (const section& s : all)
        if (sameText(s.name, name)) return &s;
    return nullptr;
}

bool launcherSettings::load() {
    sections.clear();
    warning.clear();
    setAsideOnSave = false;
    struct stat info;
    // Only a file that does not exist is a quiet success. Other stat errors go on to readFile(),
    // which turns them into the warning. An empty path also ends here, as stat reports ENOENT for
    // it.
    if (stat(file.c_str(), &info) != 0 && errno == ENOENT) return true;
    std::string problem;
    if (readFile(file, sections, problem)) return true;
    sections.clear();
    // Remembered for save(), and only when something is there to be moved.
    setAsideOnSave = pathTools::exists(file);
    warning = "ignoring the settings in " + file + " (" + problem + "); using the defaults";
    return false;
}

// Adds the section if it is missing, which may move the others in memory, so a reference from an
// earlier call must not be kept across this one.
launcherSettings::section& launcherSettings::sectionFor(const std::string& name) {
    for (section& s : sections)
        if (sameText(s.name, name)) return s;
    sections.push_back(section{name, {}});
    return sections.back();
}

// A missing section, a missing key and no remembered value all look the same to the caller: an
// empty string.
std::string launcherSettings::value(const std::string& sectionName, const std::string& key) const {
    const section* s = find(sections, sectionName);
    if (!s) return std::string();
    for (const entry& e : s->entries)
        if (sameText(e.key, key)) return e.value;
    return std::string();
}

// Empty text removes the key, which is how setScale(0) forgets the scale. The loop returns
// straight after the first match, so erasing inside it does not upset the index.
void launcherSettings::setValue(const std::string& sectionName, const std::string& key, const std::string& text) {
    section& s = sectionFor(sectionName);
    std::string clean = trimmed(text);
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        if (!sameText(s.entries[i].key, key)) continue;
        // Allegro drops a line whose value is empty, so the model does the same.
        if (clean.empty())
            s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
        else
            s.entries[i].value = clean;
        return;
    }
    if (!clean.empty()) s.entries.push_back({key, clean});
}

std::string launcherSettings::choice(const std::string& game, const std::string& option) const {
    return value(gameSection(game), configName(option));
}

std::string launcherSettings::gameSection(const std::string& game) {
    // A game that happens to share the launcher's section name must not overwrite it.
    std::string name = configName(game);
    // The launcher's name in any case gets the suffix, so "GameHost" becomes "GameHost_game", and
    // a name that cleans to nothing becomes "_game".
    if (name.empty() || sameText(name, ownSection)) name += "_game";
    return name;
}

// The table ends at the first option whose name is null.
int launcherSettings::apply(const std::string& game, gameOption* table, std::vector<std::string>& warnings) const {
    if (!table) return 0;
    int applied = 0;
    for (gameOption* option = table; option->name; ++option) {
        std::string saved = choice(game, option->name);
        if (saved.empty()) continue;
        std::vector<std::string> captions = optionChoices::captions(*option);
        bool found = false;
        for (std::size_t i = 0; i < captions.size() && !found; ++i) {
            if (!sameText(captions[i], saved)) continue;
            // The position of the caption is the choice: with captions Easy and Hard, a saved
            // "hard" sets `current` to 1.
            option->current = static_cast<int>(i);
            found = true;
        }
        if (found) {
            ++applied;
            continue;
        }
        std::string now = optionChoices::current(*option);
        warnings.push_back("the remembered " + std::string(option->name) + " = " + saved + " of " + game +
                           " is no longer a choice (" + joined(captions) + "); using " +
                           (now.empty() ? "the game's default" : now));
    }
    return applied;
}

// Builds a whole new section and swaps it in at the end, so options no longer in the table are
// forgotten. A null table leaves the game with an empty section, which save() does not write.
void launcherSettings::remember(const std::string& game, const gameOption* table,
                                const std::vector<std::pair<std::string, std::string>>& runOnly) {
    std::string name = gameSection(game);
    section replacement{name, {}};
    for (const gameOption* option = table; option && option->name; ++option) {
        std::string key = configName(option->name);
        std::string caption = optionChoices::current(*option);
        // If Easy is remembered and the run was given Hard, an option still at Hard keeps Easy,
        // while one since moved to Normal stores Normal. With nothing remembered the caption
        // becomes empty and the option is left out. This works because `sections` still holds the
        // old values until the assignment below.
        for (const auto& given : runOnly)
            if (sameText(given.first, option->name) && sameText(given.second, caption))
                caption = value(name, key);
        caption = trimmed(caption);
        if (!key.empty() && !caption.empty()) replacement.entries.push_back({key, caption});
    }
    sectionFor(name) = replacement;
}

int launcherSettings::scale() const {
    std::string text = value(ownSection, scaleKey);
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to 16: "2" gives 2, while "2x", "0" and "17" give 0.
    // Empty text needs its own test, since strtol stops at its end without complaint.
    if (text.empty() || *end != '\0' || n < 1 || n > largestScale) return 0;
    return static_cast<int>(n);
}

void launcherSettings::setScale(int scale) {
    setValue(ownSection, scaleKey, scale > 0 ? std::to_string(scale) : std::string());
}

std::string launcherSettings::playerName() const { return value(ownSection, playerKey); }

// The name is a value, but is cleaned like a key, so "A#1" is offered next time as "A_1".
void launcherSettings::setPlayerName(const std::string& name) { setValue(ownSection, playerKey, configName(name)); }

bool launcherSettings::save() {
    error.clear();
    if (file.empty()) {
        error = "there is no place for the settings (no home folder)";
        return false;
    }
    std::string why;
    // The folder must exist first, because the temporary file is created in it.
    if (!pathTools::makeFolders(pathTools::parentOf(file), why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    if (setAsideOnSave && pathTools::exists(file)) {
        if (atomicFile::setAside(file, std::time(nullptr), why).empty()) {
            error = "cannot save the settings: " + why;
            return false;
        }
        // Cleared once the damaged file has gone, so that a later save() does not move aside the
        // good file written by this one.
        setAsideOnSave = false;
    }

    // The launcher's own section goes first and carries the format that marks the file.
    setValue(ownSection, formatKey, std::to_string(format));
    contents ordered;
    // find() cannot return null here, as setValue() has just put the format into this section.
    ordered.push_back(*find(sections, ownSection));
    // The format line first, so that whoever opens the file sees at once what it is.
    std::vector<entry>& own = ordered.front().entries;
    // Moves the format entry to the front and keeps the order of the rest: scale, player, format
    // becomes format, scale, player. Index 0 needs no move, so the search starts at 1.
    for (std::size_t i = 1; i < own.size(); ++i)
        if (sameText(own[i].key, formatKey)) std::rotate(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(i),
                                                         own.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    for (const section& s : sections)
        if (!sameText(s.name, ownSection) && !s.entries.empty()) ordered.push_back(s);

    std::string temporary = atomicFile::makeTemporary(file, why);
    if (temporary.empty()) {
        error = "cannot save the settings: " + why;
        return false;
    }
    push_config_state();
    set_config_file(temporary.c_str());
    for (const section& s : ordered)
        for (const entry& e : s.entries) set_config_string(s.name.c_str(), e.key.c_str(), e.value.c_str());
    // Must come before the pop, while the temporary file is still the current configuration.
    flush_config_file();
    pop_config_state();

    // Allegro does not say whether its write worked, so read back what arrived.
    contents written;
    std::string problem;
    bool whole = readFile(temporary, written, problem);
    // Each entry meant to be written must be found again, with its value equal to the letter; only
    // section and key names may differ in case.
    for (const section& s : ordered) {
        for (const entry& e : s.entries) {
            const section* got = find(written, s.name);
            bool match = false;
            if (got)
                for (const entry& w : got->entries)
                    if (sameText(w.key, e.key) && w.value == e.value) match = true;
            if (!match) whole = false;
        }
    }
    if (!whole) {
        std::remove(temporary.c_str());
        error = "cannot save the settings: " + temporary + " did not receive them whole" +
                (problem.empty() ? std::string() : " (" + problem + ")");
        return false;
    }
    // A failed commit() removes the temporary file itself, so no clean-up is needed here.
    if (!atomicFile::commit(temporary, file, why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    return true;
}
