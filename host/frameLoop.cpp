// Runs a game at 60 frames per second: input, Update, Draw into a back buffer, pause, game over,
// snapshots on request.
#include "frameLoop.h"

#include <atomic>
#include <cstdio>

namespace {

const int framesPerSecond = 60;

// When the machine falls far behind, the game slows down rather than racing through a
// burst of updates the player never saw.
const int maxCatchUp = 5;

// Allegro calls these from its own threads, so everything they touch is atomic.
std::atomic<int> pendingTicks{0};
std::atomic<int> pausePresses{0};
std::atomic<bool> pauseKeyDown{false};
std::atomic<bool> snapshotKeyDown{false};
std::atomic<bool> quitRequested{false};

void frameTick() { pendingTicks.fetch_add(1); }

void closeButtonPressed() { quitRequested.store(true); }

// Sees every press and release, so a tap shorter than a frame still counts, and keyboard
// auto-repeat (presses without releases) does not toggle the pause again and again.
void keyEvent(int scancode) {
    bool released = (scancode & 0x80) != 0;
    int key = scancode & 0x7f;
    if (key == KEY_P) {
        if (released) {
            pauseKeyDown.store(false);
        } else if (!pauseKeyDown.exchange(true)) {
            pausePresses.fetch_add(1);
        }
    } else if (key == KEY_F12) {
        // Like P, a held key asks once.
        if (released)
            snapshotKeyDown.store(false);
        else if (!snapshotKeyDown.exchange(true))
            snapshotSeries::request();
    } else if (key == KEY_ESC && !released) {
        quitRequested.store(true);
    }
}

}  // namespace

frameLoop::frameLoop(IGame& game, int frameLimit, snapshotSeries* snapshots)
    : game(game), frameLimit(frameLimit), snapshots(snapshots) {}

bool frameLoop::prepare() {
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer) {
        error = "cannot create the back buffer";
        return false;
    }
    clear_bitmap(buffer);
    pendingTicks.store(0);
    pausePresses.store(0);
    pauseKeyDown.store(false);
    snapshotKeyDown.store(false);
    quitRequested.store(false);
    keyboard_lowlevel_callback = keyEvent;
    set_close_button_callback(closeButtonPressed);
    hooked = true;
    if (install_int_ex(frameTick, BPS_TO_TIMER(framesPerSecond)) != 0) {
        error = "cannot install the frame timer";
        return false;
    }
    return true;
}

void frameLoop::finish() {
    if (hooked) {
        remove_int(frameTick);
        keyboard_lowlevel_callback = nullptr;
        set_close_button_callback(nullptr);
        hooked = false;
    }
    if (buffer) {
        destroy_bitmap(buffer);
        buffer = nullptr;
    }
}

void frameLoop::handleKeys() {
    int presses = pausePresses.exchange(0);
    // Once the game is over there is nothing left to pause.
    if (over || presses % 2 == 0) return;
    paused = !paused;
    if (paused)
        game.Pause();
    else
        game.Resume();
}

void frameLoop::step() {
    // A finished game stays finished, so it is only drawn from then on.
    if (!over && game.Update()) {
        over = true;
        finalScore = game.GetScore();
    }
    ++frames;
}

// A black, white-framed box of the given height in the middle of the frame; returns its top.
int frameLoop::drawPanel(int boxH) {
    const int boxW = 200;
    int left = (buffer->w - boxW) / 2, top = (buffer->h - boxH) / 2;
    rectfill(buffer, left, top, left + boxW - 1, top + boxH - 1, makecol(0, 0, 0));
    rect(buffer, left, top, left + boxW - 1, top + boxH - 1, makecol(255, 255, 255));
    return top;
}

void frameLoop::drawGameOverBox() {
    int top = drawPanel(56);
    int left = (buffer->w - 200) / 2, centre = buffer->w / 2;
    rect(buffer, left + 2, top + 2, left + 197, top + 53, makecol(200, 0, 0));
    textout_centre_ex(buffer, font, "GAME OVER", centre, top + 10, makecol(255, 64, 64), -1);
    textprintf_centre_ex(buffer, font, centre, top + 24, makecol(255, 255, 255), -1,
                         "Score: %d", finalScore);
    textout_centre_ex(buffer, font, "Press Esc to quit", centre, top + 38,
                      makecol(180, 180, 180), -1);
}

// The game shows its frozen frame while paused; this says why nothing moves.
void frameLoop::drawPausedBox() {
    int top = drawPanel(34);
    int centre = buffer->w / 2;
    textout_centre_ex(buffer, font, "PAUSED", centre, top + 8, makecol(255, 255, 0), -1);
    textout_centre_ex(buffer, font, "Press P to go on", centre, top + 20, makecol(180, 180, 180), -1);
}

void frameLoop::drawFrame() {
    game.Draw(buffer);
    if (over)
        drawGameOverBox();
    else if (paused)
        drawPausedBox();
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
    drawn = true;
    // A snapshot that cannot be written is reported, but the game goes on.
    if (snapshots && !snapshots->saveIfRequested(buffer))
        std::fprintf(stderr, "gamehost: %s\n", snapshots->error.c_str());
}

void frameLoop::run() {
    bool limitReached = false;
    while (!quitRequested.load() && !limitReached) {
        // Sleep between ticks instead of spinning; a frame is about 16.7 ms.
        while (pendingTicks.load() == 0 && !quitRequested.load()) rest(1);
        if (quitRequested.load()) break;

        int due = pendingTicks.exchange(0);
        if (due > maxCatchUp) due = maxCatchUp;
        handleKeys();
        for (int i = 0; i < due && !limitReached; ++i) {
            step();
            limitReached = frameLimit > 0 && frames >= frameLimit;
        }
        drawFrame();
    }
}

bool frameLoop::saveScreenshot(const std::string& file) {
    if (!buffer || !drawn) {
        error = "no frame was drawn, so there is nothing to save in " + file;
        return false;
    }
    PALETTE palette;
    get_palette(palette);
    if (save_bitmap(file.c_str(), buffer, palette) != 0) {
        error = "cannot save the screenshot to " + file;
        return false;
    }
    return true;
}
