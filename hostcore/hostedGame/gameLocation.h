// Where the plug-in lives and which folder the game's relative data paths start from.
#ifndef GAMEHOST_GAMELOCATION_H
#define GAMEHOST_GAMELOCATION_H

#include <string>

class gameLocation {
public:
    // Finds the plug-in: `requested` if given (relative to the current folder), else the
    // default game of the program in `programFolder` (the running one's by default): in a
    // build, games/korvath/korvath.so beside it; installed, the plug-in an install put where
    // pluginFromProgram() leads, with its data where dataRootFromProgram() does. Returns
    // false with a reason in `error`.
    bool resolve(const std::string& requested);
    bool resolve(const std::string& requested, const std::string& programFolder);

    // Whether the program in `programFolder` runs from an install rather than from a
    // build's run/ folder: a build keeps the games in games/ beside its programs, an install
    // has no games/ there.
    static bool installed(const std::string& programFolder);
    // Where games/korvath/korvath.dat resolves for the program in `programFolder`: that
    // folder itself in a build, the install's data folder otherwise.
    static std::string dataRootFor(const std::string& programFolder);

    // The install's places as compiled in, relative to the folder its programs are put in
    // (so that DESTDIR and any prefix keep working): the default plug-in, the data root.
    static const char* pluginFromProgram();
    static const char* dataRootFromProgram();

    // The running executable's own path (empty when /proc cannot say), for running it again.
    static std::string executable();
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
    // The game's file as the game (SetFolder) and the launcher name its companions from: its
    // datafile, icon, demo and how-to text lie beside it. The plug-in itself in a build;
    // installed, the plug-in is in a folder for programs and its companions in one for data,
    // so this is the plug-in's name in the game's data folder.
    std::string companionPath;
    std::string error;
};

#endif
