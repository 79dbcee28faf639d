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

    std::string pluginPath;  // absolute
    std::string dataRoot;    // absolute; becomes the working directory
    std::string error;

private:
    static std::string parentOf(const std::string& path);
    static std::string lastPart(const std::string& path);
};

#endif
