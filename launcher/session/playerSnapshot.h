// F12: the frame as it is now, saved into the player's own folder for the game's pictures.
#ifndef GAMEHOST_PLAYERSNAPSHOT_H
#define GAMEHOST_PLAYERSNAPSHOT_H

#include <allegro.h>

#include <string>

class playerSnapshot {
public:
    // Saves `frame` of `gameName` under $XDG_DATA_HOME/gamehost/<game>/ with a name no other
    // picture has; answers the note the player sees: where it went, or why it did not.
    static std::string take(BITMAP* frame, const std::string& gameName);
};

#endif
