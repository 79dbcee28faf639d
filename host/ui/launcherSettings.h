// The launcher's remembered choices, in $XDG_CONFIG_HOME/gamehost/gamehost.cfg through
// Allegro's config routines: a section per game with one OPTION = CHOICE line per option
// (choices by caption), and the launcher's own section with the window scale.
#ifndef GAMEHOST_UI_LAUNCHERSETTINGS_H
#define GAMEHOST_UI_LAUNCHERSETTINGS_H

#include <string>
#include <utility>
#include <vector>

#include "IGame.h"

class launcherSettings {
public:
    // The launcher's own section, which also marks a file as ours.
    static const char* const ownSection;
    static constexpr int format = 1;

    // $XDG_CONFIG_HOME (else ~/.config) /gamehost/gamehost.cfg; empty if there is no home.
    static std::string defaultPath();

    explicit launcherSettings(const std::string& path) : file(path) {}

    // Reads the file. Allegro must be installed (allegro_init or install_allegro); its own
    // configuration is left as it was. A missing file remembers nothing. A damaged,
    // unreadable or foreign file remembers nothing either, and the result is false with one
    // line in `warning`; such a file is moved aside (gamehost.cfg.damaged-...) by the next
    // save() rather than overwritten.
    bool load();

    // Sets each option of `game`'s table that has a remembered choice. A remembered choice
    // that is no longer one of the option's captions leaves the option as it is and adds one
    // line to `warnings`. Returns how many options were set.
    int apply(const std::string& game, gameOption* table, std::vector<std::string>& warnings) const;

    // Remembers the current choice of every option of `table` for `game`, replacing what was
    // remembered for it. `runOnly` holds the NAME, CHOICE pairs given for this run only
    // (--set): an option still at its run-only choice keeps what was remembered before.
    void remember(const std::string& game, const gameOption* table,
                  const std::vector<std::pair<std::string, std::string>>& runOnly = {});

    // The caption remembered for `option` of `game`; empty if none.
    std::string choice(const std::string& game, const std::string& option) const;

    // The remembered window scale, 0 when none (or nonsense) is remembered.
    int scale() const;
    void setScale(int scale);

    // The name last typed for a high score, offered again next time.
    std::string playerName() const;
    void setPlayerName(const std::string& name);

    // Writes every section through Allegro into a temporary file beside the real one, reads
    // it back to check that all of it arrived, and renames it into place. False with a
    // one-line `error`; the file on the disk is then what it was before.
    bool save();

    // `name` as a section or key: Allegro's config has no quoting, so brackets, '=', '#'
    // and control characters become '_', and spaces at either end go.
    static std::string configName(const std::string& name);

    const std::string& path() const { return file; }
    std::string warning;
    std::string error;

private:
    struct entry {
        std::string key, value;
    };
    struct section {
        std::string name;
        std::vector<entry> entries;
    };
    typedef std::vector<section> contents;

    // What a file says, read with Allegro; false with a reason in `problem` when it is
    // damaged or not ours.
    static bool readFile(const std::string& path, contents& read, std::string& problem);
    // Lines Allegro would read without complaint but which are not configuration at all.
    static bool scanText(const std::string& text, std::string& problem);
    static std::string gameSection(const std::string& game);
    static const section* find(const contents& all, const std::string& name);
    section& sectionFor(const std::string& name);
    std::string value(const std::string& sectionName, const std::string& key) const;
    void setValue(const std::string& sectionName, const std::string& key, const std::string& value);

    std::string file;
    contents sections;
    bool setAsideOnSave = false;
};

#endif
