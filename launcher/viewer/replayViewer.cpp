// A recording watched in a window: speed, pause, seeks, and the lines and timeline that say so.
#include "replayViewer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

// Set on Allegro's keyboard thread, taken on the loop's. The moves are counted, so two
// presses of Right between two frames seek twenty seconds.
std::atomic<int> askedSpeed{0};
std::atomic<int> askedOn{0};     // Right less Left, in skips
std::atomic<int> askedSteps{0};  // `.` less `,`, in updates
std::atomic<bool> askedHome{false};
std::atomic<bool> askedEnd{false};
std::atomic<bool> askedTakeOver{false};
std::atomic<bool> askedVideo{false};
// Up and Down step through the speeds (a pad has no number keys); Enter pauses as P does.
std::atomic<int> askedSpeedSteps{0};
std::atomic<int> askedPauses{0};
const int speeds[] = {1, 2, 4, 8};

// The play-from-here button, on the keys' line at the right, in screen pixels.
const int buttonWidth = 104;
bool onButton(int x, int y, int screenWidth) {
    return y >= 10 && y < 21 && x >= screenWidth - buttonWidth && x < screenWidth;
}

// The recording's real time, minutes and seconds.
std::string clock(long long updates) {
    long long seconds = updates / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// The game's clock as its own "Game Time" shows it: minutes (two digits at least) and seconds.
std::string gameClock(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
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
        case KEY_RIGHT: askedOn.fetch_add(1); break;
        case KEY_LEFT: askedOn.fetch_sub(1); break;
        case KEY_HOME: askedHome.store(true); break;
        case KEY_END: askedEnd.store(true); break;
        case KEY_STOP: askedSteps.fetch_add(1); break;
        case KEY_COMMA: askedSteps.fetch_sub(1); break;
        case KEY_T: askedTakeOver.store(true); break;
        case KEY_V: askedVideo.store(true); break;
        case KEY_UP: askedSpeedSteps.fetch_add(1); break;
        case KEY_DOWN: askedSpeedSteps.fetch_sub(1); break;
        case KEY_ENTER: case KEY_ENTER_PAD: askedPauses.fetch_add(1); break;
        default: break;
    }
}

void replayViewer::reset(long long last) {
    askedSpeed.store(0);
    askedOn.store(0);
    askedSteps.store(0);
    askedHome.store(false);
    askedEnd.store(false);
    askedTakeOver.store(false);
    askedVideo.store(false);
    askedSpeedSteps.store(0);
    askedPauses.store(0);
    said.clear();
    saidFor = 0;
    buttonAsked = false;
    stopped = false;
    times = 1;
    dragging = false;
    buttonHeld = false;
    draggedTo = -1;
    pass.stop();
    scores.reset(last);
}

void replayViewer::takeRequests(long long heading, long long last, long long& seekTo) {
    int asked = askedSpeed.exchange(0);
    if (asked > 0) times = asked;
    int speedSteps = askedSpeedSteps.exchange(0);
    if (speedSteps != 0) {
        int at = 0;
        while (at < 3 && speeds[at] < times) ++at;
        times = speeds[std::max(0, std::min(3, at + speedSteps))];
    }
    if (askedPauses.exchange(0) % 2 == 1) stopped = !stopped;
    if (saidFor > 0) --saidFor;
    pass.take(scores);
    seekTo = -1;
    long long to = heading;
    bool moved = false;
    if (askedHome.exchange(false)) {
        to = 0;
        moved = true;
    }
    if (askedEnd.exchange(false)) {
        to = last > skipUpdates ? last - skipUpdates : 0;
        moved = true;
    }
    int skips = askedOn.exchange(0);
    int steps = askedSteps.exchange(0);
    // Stepping is looking at one update after another: the watching stands still for it.
    if (steps != 0) stopped = true;
    if (skips != 0 || steps != 0) {
        to += skips * skipUpdates + steps;
        moved = true;
    }
    if (!moved) return;
    seekTo = to < 0 ? 0 : to > last ? last : to;
}

std::string replayViewer::statusLines() const {
    std::string lines = "trace " + std::to_string(scores.reach()) + " jumps " + std::to_string(scores.jumps()) + "\n";
    if (!said.empty()) lines += "note " + said + "\n";
    return lines;
}

bool replayViewer::takeVideoRequest() { return askedVideo.exchange(false); }

bool replayViewer::takeOverAsked() {
    bool asked = askedTakeOver.exchange(false) || buttonAsked;
    buttonAsked = false;
    return asked && offered;
}

void replayViewer::pointer(const mouseState& at, int scale, long long last, long long& seekTo) {
    seekTo = -1;
    timelineBar bar(640 * scale);
    int x = at.x * scale, y = at.y * scale;
    pointerX = x;
    pointerY = y;
    bool down = (at.buttons & 1) != 0;
    bool pressed = down && !buttonHeld;
    buttonHeld = down;
    if (!down) {
        dragging = false;
        return;
    }
    // A press on the bar takes it; the drag that follows seeks wherever the pointer goes,
    // on the bar or off it, until the button is let go. A press elsewhere dragged onto the
    // bar is not a seek.
    if (!dragging) {
        if (pressed && offered && onButton(x, y, 640 * scale)) buttonAsked = true;
        if (!pressed || !bar.holds(x, y)) return;
        dragging = true;
        draggedTo = -1;
    }
    if (x == draggedTo) return;
    draggedTo = x;
    seekTo = bar.updateAt(x, last);
}

void replayViewer::draw(BITMAP* target, int scale, const timelineBar::shown& where, long long gameSeconds,
                        double seekDone) const {
    std::string state = where.seekTo >= 0 ? "  SEEKING " + std::to_string(static_cast<int>(seekDone * 100)) + "%"
                        : where.reached >= where.last ? std::string("  END")
                        : stopped ? std::string("  PAUSED") : std::string();
    std::string header = "REPLAY  Game Time " + gameClock(gameSeconds) + "  real " + clock(where.reached) + "/" +
                       clock(where.last) + "  update " + std::to_string(where.reached) + "/" +
                       std::to_string(where.last) + "  x" + std::to_string(times) + state;
    std::string keys = std::string("P pause 1248 speed <-/-> 10s Home End ,/. step V video Esc ") +
                       (backTo ? "back" : "quit");
    // A note (where the video goes) stands in place of the keys for a while.
    if (saidFor > 0) keys = said;
    int w = 640 * scale;
    // A long note (a path and a reason) keeps clear of the play-here button: its middle gives
    // way, so that both where it begins and why it ends stay readable.
    const int room = (offered ? w - buttonWidth - 4 : w) - 6;
    const int glyph = std::max(1, text_length(font, "M"));
    const std::size_t fits = static_cast<std::size_t>(std::max(8, room / glyph));
    if (keys.size() > fits) {
        const std::size_t head = (fits - 3) / 2, tail = fits - 3 - head;
        keys = keys.substr(0, head) + "..." + keys.substr(keys.size() - tail);
    }
    rectfill(target, 0, 0, w - 1, timelineBar::top - 1, makecol(0, 0, 0));
    textout_ex(target, font, header.c_str(), 6, 2, stopped ? makecol(255, 255, 0) : makecol(255, 80, 80), -1);
    textout_ex(target, font, keys.c_str(), 6, 12, makecol(170, 170, 170), -1);
    if (offered) {
        rect(target, w - buttonWidth, 10, w - 2, 20, makecol(0, 200, 0));
        textout_ex(target, font, "T play here", w - buttonWidth + 6, 12, makecol(0, 255, 0), -1);
    }
    timelineBar(w).draw(target, where, scores);
    if (pointerX >= 0) {
        // A small arrow, its tip on the pointer.
        triangle(target, pointerX, pointerY, pointerX, pointerY + 12, pointerX + 8, pointerY + 9, makecol(255, 255, 255));
        line(target, pointerX, pointerY, pointerX, pointerY + 12, makecol(0, 0, 0));
    }
}
