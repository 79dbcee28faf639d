// Where a snapshot taken with F12 goes: the player's pictures folder, named after the game
// and the moment it was taken.
#ifndef GAMEHOST_SNAPSHOTPLACE_H
#define GAMEHOST_SNAPSHOTPLACE_H

#include <ctime>
#include <string>

class snapshotPlace {
public:
    // $XDG_PICTURES_DIR if it names a folder, else the XDG_PICTURES_DIR line of
    // $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs) if that names one, else
    // ~/Pictures (made if it is not there), else, when that cannot be made, `fallback`
    // (made if need be; empty if it cannot be).
    static std::string folder(const std::string& fallback);

    // <folder>/<game>-YYYYMMDD-HHMMSS.png in local time; -2, -3, ... before the extension
    // when that name is taken.
    static std::string freeName(const std::string& folder, const std::string& game, std::time_t when);

    // The XDG_PICTURES_DIR a user-dirs.dirs text names, "$HOME" expanded; empty if none
    // (or the line says the folder is the home folder itself, which means "not set").
    static std::string fromUserDirs(const std::string& text, const std::string& home);
};

#endif
