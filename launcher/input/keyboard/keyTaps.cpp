// Presses noted as the keyboard reports them, for the looks once an update that miss them.
#include "keyTaps.h"

#include <allegro.h>

#include <atomic>
#include <cstdint>

namespace {

// When each key last went down, in the steady clock's ticks; 0 once a look has taken it.
// Allegro's thread writes, the launcher's reads: atomic each.
std::atomic<std::int64_t> pressedAt[KEY_MAX];

}  // namespace

void keyTaps::note(int scancode, clock::time_point at) {
    if (scancode & 0x80) return;
    int code = scancode & 0x7f;
    if (code <= 0 || code >= KEY_MAX) return;
    // A tick count of 0 means "taken"; a clock that reads 0 is a moment later.
    std::int64_t ticks = at.time_since_epoch().count();
    pressedAt[code].store(ticks != 0 ? ticks : 1);
}

bool keyTaps::take(int code, clock::time_point now) {
    if (code <= 0 || code >= KEY_MAX) return false;
    std::int64_t ticks = pressedAt[code].exchange(0);
    if (ticks == 0) return false;
    clock::time_point at{clock::duration(ticks)};
    return now >= at && now - at <= fresh;
}

void keyTaps::forget() {
    for (auto& at : pressedAt) at.store(0);
}
