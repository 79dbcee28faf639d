// The launcher's remembered choices, in $XDG_CONFIG_HOME/gamehost/gamehost.cfg in the form
// of Allegro's config files: a section per game with one OPTION = CHOICE line per option
// (choices by caption), and the launcher's own section with the window scale. The file may
// be edited by hand, so each line is read on its own and written back as it was unless a
// choice in it changed.
#include "launcherSettings.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "atomicFile.h"
#include "fileLock.h"
#include "optionChoices.h"
#include "pathTools.h"

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string result;
    for (const std::string& part : parts) result += (result.empty() ? "" : ", ") + part;
    return result;
}

std::string lowered(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

const char* const formatKey = "format";
const char* const scaleKey = "scale";
const char* const playerKey = "player";
const char* const fullScreenKey = "fullscreen";
const char* const muteKey = "mute";
const char* const howToKey = "howto";
const char* const keepPointerKey = "keeppointer";
const char* const reduceFlashingKey = "reduceflashing";
const int largestScale = 16;

}  // namespace

const char* const launcherSettings::ownSection = "gamehost";

std::string launcherSettings::defaultPath() {
    std::string config = pathTools::xdgFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : config + "/gamehost/gamehost.cfg";
}

std::string launcherSettings::configName(const std::string& name) {
    std::string result;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        bool reserved = c == '[' || c == ']' || c == '=' || c == '#' || u < 0x20 || u == 0x7f;
        result += reserved ? '_' : c;
    }
    return settingsText::trimmed(result);
}

settingsText::outcome launcherSettings::readFile(const std::string& path, settingsText& into, std::string& problem) {
    settingsText::outcome got = into.read(path, problem);
    const settingsText::line* version = into.find(ownSection, formatKey);
    if (version && version->value != std::to_string(format)) {
        problem = "says it is in format " + version->value + ", one this gamehost does not know";
        into = settingsText(ownSection);
        return settingsText::outcome::whole;
    }
    return got;
}

bool launcherSettings::load() {
    contents = settingsText(ownSection);
    mine = contents;
    changes.clear();
    fallbacks.clear();
    warning.clear();
    std::string problem;
    switch (readFile(file, contents, problem)) {
        case settingsText::outcome::read:
        case settingsText::outcome::missing:
            mine = contents;
            return true;
        case settingsText::outcome::someLines:
            mine = contents;
            warning = "the settings in " + file + ": " + problem + "; skipped, and kept as they are";
            return false;
        case settingsText::outcome::whole:
            break;
    }
    mine = contents;
    warning = "ignoring the settings in " + file + ", which " + problem + "; using the defaults";
    return false;
}

std::string launcherSettings::value(const std::string& sectionName, const std::string& key) const {
    const settingsText::line* found = contents.find(sectionName, key);
    return found ? found->value : std::string();
}

void launcherSettings::setValue(const std::string& sectionName, const std::string& key, const std::string& wanted) {
    std::string clean = settingsText::trimmed(wanted);
    // A change is one from what this launcher itself last had, not from what another
    // launcher saved since: that one stays unless the player here chose otherwise.
    const settingsText::line* had = mine.find(sectionName, key);
    std::string before = had ? had->value : std::string();
    if (!mine.put(sectionName, key, clean)) return;
    contents.put(sectionName, key, clean);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        change& c = changes[i];
        if (!settingsText::sameName(c.section, sectionName) || !settingsText::sameName(c.key, key)) continue;
        // Back to what it was before this launcher changed it (M pressed twice, say):
        // nothing of this launcher's to write.
        if (clean == c.was)
            changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            c.value = clean;
        return;
    }
    changes.push_back({sectionName, key, clean, before});
}

std::string launcherSettings::choice(const std::string& game, const std::string& option) const {
    return value(gameSection(game), configName(option));
}

std::string launcherSettings::gameSection(const std::string& game) {
    // A game that happens to share the launcher's section name must not overwrite it.
    std::string name = configName(game);
    if (name.empty() || settingsText::sameName(name, ownSection)) name += "_game";
    return name;
}

int launcherSettings::apply(const std::string& game, gameOption* table, std::vector<std::string>& warnings) {
    if (!table) return 0;
    int applied = 0;
    std::string section = gameSection(game);
    for (gameOption* option = table; option->name; ++option) {
        std::string key = configName(option->name);
        std::string id = lowered(section) + "/" + lowered(key);
        std::string saved = choice(game, option->name);
        // What the option holds from now on is what this launcher has for it, whichever
        // launcher saved it.
        if (!saved.empty()) mine.put(section, key, saved);
        if (saved.empty()) {
            // A line that did not read may still be a choice; the one in effect is not.
            if (contents.hasUnreadable(section, key)) fallbacks[id] = optionChoices::current(*option);
            continue;
        }
        std::vector<std::string> captions = optionChoices::captions(*option);
        bool found = false;
        for (std::size_t i = 0; i < captions.size() && !found; ++i) {
            if (!settingsText::sameName(captions[i], saved)) continue;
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

void launcherSettings::remember(const std::string& game, const gameOption* table,
                                const std::vector<std::pair<std::string, std::string>>& runOnly) {
    std::string name = gameSection(game);
    for (const gameOption* option = table; option && option->name; ++option) {
        std::string key = configName(option->name);
        std::string caption = settingsText::trimmed(optionChoices::current(*option));
        if (key.empty()) continue;
        bool forThisRun = false;
        for (const auto& given : runOnly)
            if (settingsText::sameName(given.first, option->name) && settingsText::sameName(given.second, caption)) forThisRun = true;
        if (forThisRun) continue;
        auto fellBack = fallbacks.find(lowered(name) + "/" + lowered(key));
        if (fellBack != fallbacks.end() && settingsText::sameName(fellBack->second, caption)) continue;
        // Captions match in any case, so "high" typed by hand is still the choice HIGH. The
        // choice is compared with what this launcher had, so that an option the player left
        // alone here does not undo what another launcher saved meanwhile.
        const settingsText::line* had = mine.find(name, key);
        if (settingsText::sameName(had ? had->value : std::string(), caption)) continue;
        setValue(name, key, caption);
    }
}

int launcherSettings::scale() const {
    std::string text = value(ownSection, scaleKey);
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < 1 || n > largestScale) return 0;
    return static_cast<int>(n);
}

void launcherSettings::setScale(int scale) {
    setValue(ownSection, scaleKey, scale > 0 ? std::to_string(scale) : std::string());
}

bool launcherSettings::flag(const char* key) const {
    // Written by hand, any of the usual ways of saying yes counts.
    std::string text = value(ownSection, key);
    for (const char* yes : {"yes", "true", "on", "1"})
        if (settingsText::sameName(text, yes)) return true;
    return false;
}

bool launcherSettings::fullScreen() const { return flag(fullScreenKey); }

void launcherSettings::setFullScreen(bool full) { setValue(ownSection, fullScreenKey, full ? "yes" : "no"); }

bool launcherSettings::muted() const { return flag(muteKey); }

void launcherSettings::setMuted(bool muted) { setValue(ownSection, muteKey, muted ? "yes" : "no"); }

bool launcherSettings::keepPointer() const { return flag(keepPointerKey); }

void launcherSettings::setKeepPointer(bool keep) { setValue(ownSection, keepPointerKey, keep ? "yes" : "no"); }

bool launcherSettings::reduceFlashing() const { return flag(reduceFlashingKey); }

void launcherSettings::setReduceFlashing(bool reduce) {
    setValue(ownSection, reduceFlashingKey, reduce ? "yes" : "no");
}

bool launcherSettings::reduceFlashingAt(const std::string& path) {
    if (path.empty()) return false;
    launcherSettings seen(path);
    // A line that does not read leaves the others, this one too, as they are.
    seen.load();
    return seen.reduceFlashing();
}

bool launcherSettings::sawHowTo() const { return flag(howToKey); }

void launcherSettings::setSawHowTo() { setValue(ownSection, howToKey, "yes"); }

std::string launcherSettings::playerName() const { return value(ownSection, playerKey); }

void launcherSettings::setPlayerName(const std::string& name) { setValue(ownSection, playerKey, configName(name)); }

std::string launcherSettings::errorToShow() {
    if (error.empty() || error == shown) return std::string();
    shown = error;
    return error;
}

bool launcherSettings::save() {
    error.clear();
    if (file.empty()) {
        error = "there is no place for the settings (no home folder)";
        return false;
    }
    std::string why;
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
    settingsText now(ownSection);
    std::string problem;
    settingsText::outcome found = readFile(file, now, problem);
    if (found == settingsText::outcome::whole && pathTools::exists(file)) {
        // Not ours to read, so not ours to write over: it is kept under another name.
        if (atomicFile::setAside(file, std::time(nullptr), why).empty()) {
            error = "cannot save the settings: " + file + " " + problem + ", and " + why;
            return false;
        }
        found = settingsText::outcome::missing;
    }
    std::string before = now.text();
    for (const change& c : changes) now.put(c.section, c.key, c.value);
    now.putFirst(ownSection, formatKey, std::to_string(format));
    std::string after = now.text();
    if (found != settingsText::outcome::missing && after == before) {
        contents = now;
        changes.clear();
        shown.clear();
        return true;
    }
    if (!atomicFile::write(file, after, why)) {
        error = "cannot save the settings: " + why;
        return false;
    }
    contents = now;
    changes.clear();
    shown.clear();
    return true;
}
