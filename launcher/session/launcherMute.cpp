// M: the launcher's mute over everything it plays.
#include "launcherMute.h"

#include <allegro.h>
#include <cstdio>

launcherMute::launcherMute(launcherSettings* settings) : settings(settings), off(settings && settings->muted()) {
    apply();
}

void launcherMute::apply() const {
    // The digital volume scales every voice Allegro mixes; MIDI is not ours to touch.
    set_volume(off ? 0 : 255, -1);
}

void launcherMute::toggle(screenNote& note) {
    off = !off;
    apply();
    note.show(off ? "Sound off (M turns it back on)" : "Sound on");
    if (!settings) return;
    settings->setMuted(off);
    if (settings->save()) return;
    std::fprintf(stderr, "gamehost: %s\n", settings->error.c_str());
    // Over the sound's own note: the player would otherwise expect the choice to last.
    note.show(settings->errorToShow());
}

std::string launcherMute::titleLine(bool noDevice, bool muted) {
    if (noDevice) return "No sound device answered: playing without sound";
    if (muted) return "Sound is off: M turns it on";
    return std::string();
}
