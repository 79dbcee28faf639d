// M: the launcher's mute, over everything it plays (the game, the demo), at any time. It is
// separate from a game's own Volume option: it turns Allegro's whole digital volume down
// and up again, and the choice is remembered with the settings.
#ifndef GAMEHOST_LAUNCHERMUTE_H
#define GAMEHOST_LAUNCHERMUTE_H

#include <string>

#include "launcherSettings.h"
#include "screenNote.h"

class launcherMute {
public:
    // `settings` (null: none) holds the remembered choice, which is applied at once.
    explicit launcherMute(launcherSettings* settings);

    // Switches the sound off or back on, says so on `note` and remembers it.
    void toggle(screenNote& note);
    bool muted() const { return off; }

    // The title's line about sound: why there is none, or how to have it back; empty when
    // all is well.
    static std::string titleLine(bool noDevice, bool muted);

private:
    void apply() const;

    launcherSettings* settings;
    bool off = false;
};

#endif
