// Where the plug-in lives and which folder the game's relative data paths start from.
#ifndef GAMEHOST_GAMELOCATION_H
#define GAMEHOST_GAMELOCATION_H

#include <string>

class gameLocation {
public:
    // Finds the plug-in: `requested` if given (relative to the current folder), else the
    // default game beside the launcher. Returns false with a reason in `error`.
    bool resolve(const std::string& requested);

    // The folder that holds the running executable, without a trailing separator.
    static std::string executableFolder();

    // `path` made absolute against the current folder (empty if that cannot be read).
    static std::string absolute(const std::string& path);

    // What the launcher says when a game refuses to start: "cannot start GAME: REASON". A
    // game names its files from the data root, which is the working folder by then; the
    // player reading the reason may be anywhere, so those paths are named in full.
    static std::string startRefusal(const std::string& game, const char* reason);

    // `message` with each relative path in it whose first folder is in the working folder
    // made absolute. A word counts as a path only then, so "and/or" stays as it is.
    static std::string withFullPaths(const std::string& message);

    std::string pluginPath;  // absolute
    std::string dataRoot;    // absolute; becomes the working directory
    std::string error;
};

#endif
