// Where a snapshot taken with F12 goes: the player's pictures folder, named after the game
// and the moment it was taken.
#include "snapshotPlace.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pathTools.h"

std::string snapshotPlace::fromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        std::string::size_type start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // The file's own format: a quoted path, absolute or starting with $HOME.
        if (value.size() < 2 || value.front() != '"') continue;
        std::string::size_type close = value.find('"', 1);
        if (close == std::string::npos) continue;
        value = value.substr(1, close - 1);
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        std::string bareHome = home;
        while (bareHome.size() > 1 && bareHome.back() == '/') bareHome.pop_back();
        // A later line wins, as in the shell that normally reads this file.
        found = value == bareHome ? std::string() : value;
    }
    return found;
}

std::string snapshotPlace::folder(const std::string& fallback) {
    const char* variable = std::getenv("XDG_PICTURES_DIR");
    if (variable && variable[0] == '/' && pathTools::isFolder(variable)) return variable;

    std::string home = pathTools::home();
    std::string config = pathTools::xdgFolder("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        std::ostringstream text;
        if (in && text << in.rdbuf()) {
            std::string named = fromUserDirs(text.str(), home);
            if (!named.empty() && pathTools::isFolder(named)) return named;
        }
    }
    // ~/Pictures is where the player is told snapshots go: it is made when it is not there.
    std::string error;
    if (!home.empty() && (pathTools::isFolder(home + "/Pictures") || pathTools::makeFolders(home + "/Pictures", error)))
        return home + "/Pictures";
    if (fallback.empty() || !pathTools::makeFolders(fallback, error)) return std::string();
    return fallback;
}

std::string snapshotPlace::freeName(const std::string& folder, const std::string& game, std::time_t when) {
    std::string base = folder + "/" + pathTools::safeName(game, "snapshot") + "-" + pathTools::fileStamp(when);
    std::string name = base + ".png";
    for (int n = 2; pathTools::exists(name); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}
