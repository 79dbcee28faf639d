// The player's comfort choices while the launcher runs: the pointer kept inside the window
// while a game is played, and "Reduce flashing" for what the window shows; read from the
// settings, changed on the title, remembered, and put to work on the window.
#ifndef GAMEHOST_COMFORTCHOICES_H
#define GAMEHOST_COMFORTCHOICES_H

#include <allegro.h>

#include <string>

#include "flashLimiter.h"
#include "launcherSettings.h"
#include "windowGrab.h"

class comfortChoices {
public:
    // `settings` (null: none, both off) as loaded.
    explicit comfortChoices(launcherSettings* settings);

    bool keepPointer() const { return keep; }
    bool reduceFlashing() const { return flash.on(); }

    // The title's line changed them: taken at once and remembered. Returns what the player
    // should read when the settings could not be saved (said on stderr too), else empty.
    std::string choose(bool keepPointer, bool reduceFlashing);

    // Every frame: the pointer is kept inside the window only while a game is played, and
    // then when the player chose it or the game is in full screen, which always keeps it.
    void holdPointer(bool playing, bool fullScreen) { grab.confine(playing && (keep || fullScreen)); }
    void releasePointer() { grab.confine(false); }

    // What the window shows for `frame` (see flashLimiter::shown).
    BITMAP* shown(BITMAP* frame) { return flash.shown(frame); }

private:
    launcherSettings* settings;
    bool keep = false;
    flashLimiter flash;
    windowGrab grab;
};

#endif
