// The launcher's remembered choices, in $XDG_CONFIG_HOME/gamehost/gamehost.cfg in the form
// of Allegro's config files: a section per game with one OPTION = CHOICE line per option
// (choices by caption), and the launcher's own section with the window scale, full screen,
// the mute and the last name typed. The file may be edited by hand, so each line is read on its own
// and written back as it was unless a choice in it changed.
#ifndef GAMEHOST_LAUNCHERSETTINGS_H
#define GAMEHOST_LAUNCHERSETTINGS_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "IGame.h"
#include "settingsText.h"

class launcherSettings {
public:
    // The launcher's own section, which also carries the format line.
    static const char* const ownSection;
    static constexpr int format = 1;

    // $XDG_CONFIG_HOME (else ~/.config) /gamehost/gamehost.cfg; empty if there is no home.
    static std::string defaultPath();

    explicit launcherSettings(const std::string& path) : file(path) {}

    // Reads the file; a missing one remembers nothing. Each line is read on its own: a line
    // that does not read (not UTF-8 text, not NAME = VALUE, a broken [section] header and the
    // lines under it) is skipped, kept as it is for the next save, and the result is false
    // with one line in `warning` for all of them. A byte-order mark is no part of the text,
    // and a file without the format line is taken as the current format. A file that cannot
    // be read at all, is far too large or says it is a newer format remembers nothing, and
    // the next save() moves it aside (gamehost.cfg.damaged-...) rather than writing over it.
    bool load();

    // Sets each option of `game`'s table that has a remembered choice. A remembered choice
    // that is no longer one of the option's captions leaves the option as it is and adds one
    // line to `warnings`. Returns how many options were set. An option whose line was there
    // but could not be used is noted, so that remember() does not write the choice it was
    // left at over that line.
    int apply(const std::string& game, gameOption* table, std::vector<std::string>& warnings);

    // Remembers the current choice of every option of `table` for `game`. `runOnly` holds the
    // NAME, CHOICE pairs given for this run only (--set): an option still at its run-only
    // choice keeps what was remembered before; so does an option still at the choice apply()
    // fell back to because its line could not be used. Other lines of the section stay.
    void remember(const std::string& game, const gameOption* table,
                  const std::vector<std::pair<std::string, std::string>>& runOnly = {});

    // The caption remembered for `option` of `game`; empty if none.
    std::string choice(const std::string& game, const std::string& option) const;

    // The remembered window scale, 0 when none (or nonsense) is remembered.
    int scale() const;
    void setScale(int scale);

    // Whether the player last left the game in full screen (F11).
    bool fullScreen() const;
    void setFullScreen(bool full);

    // Whether the player last left the launcher's sound off (M).
    bool muted() const;
    void setMuted(bool muted);

    // Whether the pointer is kept inside the window while a game is played (full screen
    // always keeps it); off unless the player chose it.
    bool keepPointer() const;
    void setKeepPointer(bool keep);

    // Whether what the window shows is kept from brightening all at once ("Reduce
    // flashing"); off unless the player chose it.
    bool reduceFlashing() const;
    void setReduceFlashing(bool reduce);
    // The same, of the file at `path`, for a window that plays a recording or a game
    // without the title: the player's choice holds there too, read and never written.
    static bool reduceFlashingAt(const std::string& path);

    // Whether the "How to play" page has been shown once, on the very first start.
    bool sawHowTo() const;
    void setSawHowTo();

    // The name last typed for a high score, offered again next time.
    std::string playerName() const;
    void setPlayerName(const std::string& name);

    // Any line of any section, for a part of the launcher that keeps a section of its own
    // (the controls): the value, empty if none reads; an empty value removes the line.
    std::string entry(const std::string& sectionName, const std::string& key) const { return value(sectionName, key); }
    void setEntry(const std::string& sectionName, const std::string& key, const std::string& wanted) {
        setValue(sectionName, key, wanted);
    }

    // Writes the choices changed since load() into the file as it is now, under a lock, so
    // that what another launcher saved meanwhile stays; every other line is written back as
    // it was, and the format line is added if it is missing. The file is replaced atomically
    // and keeps its mode. False with a one-line `error` naming the file; the file on the
    // disk is then what it was, and the changes wait for the next save.
    bool save();

    // The error of the last save(), the first time it is asked for: a player who pressed M
    // five times on a disk that is full is told once on the screen, not five times; after a
    // save that worked, a failure is said again. Empty when there is nothing new to say.
    std::string errorToShow();

    // `name` as a section or key: Allegro's config has no quoting, so brackets, '=', '#'
    // and control characters become '_', and spaces at either end go.
    static std::string configName(const std::string& name);

    const std::string& path() const { return file; }
    std::string warning;
    std::string error;

private:
    // A yes-or-no line of the launcher's section, read as a person may write it.
    bool flag(const char* key) const;
    // A choice to write: an empty value removes the line.
    struct change {
        std::string section, key, value;
        std::string was;  // what this launcher had before it changed it
    };

    // Reads `path` into `into` as settingsText::read does; a file in a format this launcher
    // does not know reads as nothing (`whole`).
    static settingsText::outcome readFile(const std::string& path, settingsText& into, std::string& problem);
    static std::string gameSection(const std::string& game);
    std::string value(const std::string& sectionName, const std::string& key) const;
    void setValue(const std::string& sectionName, const std::string& key, const std::string& value);

    std::string file;
    // The file as last read or saved, with this launcher's changes: what the choices read.
    settingsText contents{ownSection};
    // What this launcher itself has: the file as loaded and applied, with the changes made
    // here; never what another launcher saved. A choice is a change only against this.
    settingsText mine{ownSection};
    std::vector<change> changes;
    // SECTION/KEY (lower case) of options apply() left at a choice because the file's line
    // for them could not be used, with that choice.
    std::map<std::string, std::string> fallbacks;
    // The failure last said on the screen, until a save works.
    std::string shown;
};

#endif
