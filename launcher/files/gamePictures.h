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
    // Allegro must be installed, in the colour depth the pictures are to be drawn in. The
    // datafile stays loaded for others to take pictures from (datafile()) until
    // releaseDatafile() or clear(): the launcher loads it once.
    void load(const std::string& pluginPath, const char* iconFile);
    const DATAFILE* datafile() const { return data; }
    void releaseDatafile();

    // The datafile a plug-in's pictures are looked for in: games/x/x.so gives games/x/x.dat.
    static std::string datafileFor(const std::string& pluginPath);

    void clear();

    BITMAP* icon = nullptr;    // owned
    BITMAP* emblem = nullptr;  // owned

private:
    DATAFILE* data = nullptr;
};

#endif
