// The pictures the launcher shows of a game it has not started: its icon (GetIconFile, in
// the game's folder) and its emblem (a picture named EMBLEM in the datafile beside the
// plug-in, <plug-in name>.dat), each optional.
#ifndef GAMEHOST_GAMEPICTURES_H
#define GAMEHOST_GAMEPICTURES_H

#include <allegro.h>

#include <string>

class gamePictures {
public:
    gamePictures() = default;
    gamePictures(const gamePictures&) = delete;
    gamePictures& operator=(const gamePictures&) = delete;
    ~gamePictures() { clear(); }

    // Loads both pictures for the plug-in at `pluginPath` (absolute); `iconFile` is the
    // game's GetIconFile() answer, relative to the plug-in's folder unless absolute. A
    // picture that is missing or unreadable stays null: the title screen does without.
    // Allegro must be installed, in the colour depth the pictures are to be drawn in. Of
    // the datafile only the emblem is loaded: the objects before it are passed over by
    // their sizes, so the title's start costs no load of the whole file.
    void load(const std::string& pluginPath, const char* iconFile);

    // The datafile a plug-in's pictures are looked for in: games/x/x.so gives games/x/x.dat.
    static std::string datafileFor(const std::string& pluginPath);

    // The name of the first picture of the datafile at `path` whose name says EMBLEM (in
    // any case), read from the objects' properties without loading any; empty if there is
    // none or the file cannot be read that far.
    static std::string emblemName(const std::string& path);

    void clear();

    BITMAP* icon = nullptr;    // owned
    BITMAP* emblem = nullptr;  // owned
};

#endif
