// A recording watched in a window: speed, pause and skips, and the line that says so.
#include "replayViewer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

// Set on Allegro's keyboard thread, taken on the loop's.
std::atomic<int> askedSpeed{0};
std::atomic<bool> askedAhead{false};
std::atomic<bool> askedEnd{false};
// Up and Down step through the speeds (a pad has no number keys); Enter pauses as P does.
std::atomic<int> askedSteps{0};
std::atomic<int> askedPauses{0};
const int speeds[] = {1, 2, 4, 8};
std::atomic<bool> askedVideo{false};

std::string clock(long long updates) {
    long long seconds = updates / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

void replayViewer::keyEvent(int scancode) {
    if (scancode & 0x80) return;  // releases
    switch (scancode & 0x7f) {
        case KEY_1: case KEY_1_PAD: askedSpeed.store(1); break;
        case KEY_2: case KEY_2_PAD: askedSpeed.store(2); break;
        case KEY_4: case KEY_4_PAD: askedSpeed.store(4); break;
        case KEY_8: case KEY_8_PAD: askedSpeed.store(8); break;
        case KEY_RIGHT: askedAhead.store(true); break;
        case KEY_END: askedEnd.store(true); break;
        case KEY_UP: askedSteps.fetch_add(1); break;
        case KEY_DOWN: askedSteps.fetch_sub(1); break;
        case KEY_ENTER: case KEY_ENTER_PAD: askedPauses.fetch_add(1); break;
        case KEY_V: askedVideo.store(true); break;
        default: break;
    }
}

void replayViewer::reset() {
    askedSpeed.store(0);
    askedAhead.store(false);
    askedEnd.store(false);
    askedSteps.store(0);
    askedPauses.store(0);
    askedVideo.store(false);
    saidFor = 0;
    stopped = false;
    times = 1;
}

bool replayViewer::takeVideoRequest() { return askedVideo.exchange(false); }

void replayViewer::takeRequests(long long reached, long long last, long long& skipTo) {
    int asked = askedSpeed.exchange(0);
    if (asked > 0) times = asked;
    int steps = askedSteps.exchange(0);
    if (steps != 0) {
        int at = 0;
        while (at < 3 && speeds[at] < times) ++at;
        at = std::max(0, std::min(3, at + steps));
        times = speeds[at];
    }
    if (askedPauses.exchange(0) % 2 == 1) stopped = !stopped;
    skipTo = -1;
    if (askedEnd.exchange(false) && last - skipUpdates > reached) skipTo = last - skipUpdates;
    if (askedAhead.exchange(false)) {
        long long ahead = (skipTo > reached ? skipTo : reached) + skipUpdates;
        skipTo = ahead < last ? ahead : last;
    }
}

void replayViewer::draw(BITMAP* target, int scale, long long reached, long long last) {
    std::string line = "REPLAY  " + clock(reached) + " / " + clock(last) + "  update " + std::to_string(reached) +
                       "  x" + std::to_string(times) + (reached >= last ? "  END" : stopped ? "  PAUSED" : "");
    std::string keys = std::string("P/Enter pause  Up/Down speed  Right +10 s  End last 10 s  V video  Esc ") +
                       (backTo ? "back" : "quit");
    // A note (where the video goes) stands in place of the keys for a while.
    if (saidFor > 0) {
        --saidFor;
        keys = said;
    }
    int w = 640 * scale;
    rectfill(target, 0, 0, w - 1, 21, makecol(0, 0, 0));
    textout_ex(target, font, line.c_str(), 6, 2, stopped ? makecol(255, 255, 0) : makecol(255, 80, 80), -1);
    textout_ex(target, font, keys.c_str(), 6, 12, makecol(170, 170, 170), -1);
}
