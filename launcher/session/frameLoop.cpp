// Runs a hosted game: 60 updates a second against the wall clock in a window, or as fast as
// the machine goes without one; Draw into a back buffer, pause, game over, snapshots.
#include "frameLoop.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "allegroSession.h"
#include "controlPointer.h"
#include "frameDigest.h"
#include "hostSignals.h"
#include "outputPath.h"
#include "pictureFile.h"
#include "updatePacer.h"

namespace {


// When the machine falls far behind, the game slows down rather than racing through a
// burst of updates the player never saw.
const int maxCatchUp = 5;

// Allegro calls these from its own threads, so everything they touch is atomic.
std::atomic<int> pausePresses{0};
std::atomic<bool> pauseKeyDown{false};
std::atomic<bool> snapshotKeyDown{false};
std::atomic<bool> quitRequested{false};
std::atomic<bool> closeRequested{false};

void closeButtonPressed() {
    closeRequested.store(true);
    quitRequested.store(true);
}

// Sees every press and release, so a tap shorter than a frame still counts, and keyboard
// auto-repeat (presses without releases) does not toggle the pause again and again.
void keyEvent(int scancode) {
    replayViewer::keyEvent(scancode);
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

frameLoop::frameLoop(hostedGame& game, const plan& how) : game(game), how(how) {}

bool frameLoop::windowClosed() { return closeRequested.load(); }

bool frameLoop::prepare() {
    buffer = create_bitmap(allegroSession::width, allegroSession::height);
    if (!buffer) {
        error = "cannot create the back buffer";
        return false;
    }
    clear_bitmap(buffer);
    pausePresses.store(0);
    pauseKeyDown.store(false);
    snapshotKeyDown.store(false);
    quitRequested.store(false);
    closeRequested.store(false);
    viewer.reset();
    viewer.escGoesBack(how.holdLastFrame);
    if (how.windowed) {
        keyboard_lowlevel_callback = keyEvent;
        set_close_button_callback(closeButtonPressed);
        hooked = true;
    }
    return true;
}

void frameLoop::finish() {
    if (hooked) {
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
    // A recording watched in a window pauses the watching, never the game: the game pauses
    // where the recording did.
    if (how.replay) {
        if (presses % 2 == 1) viewer.togglePause();
        return;
    }
    // Once the game is over there is nothing left to pause.
    if (game.over() || presses % 2 == 0) return;
    paused = !paused;
    if (paused)
        game.pause();
    else
        game.resume();
}

// Everything the recording did before the next update: the mouse, pauses and resumes.
void frameLoop::applyReplay() {
    replayReader::event e;
    while (how.replay->next(game.updates(), e)) {
        if (e.kind == 'm') {
            replayMouse = e.mouse;
        } else if (e.kind == 'p') {
            paused = true;
            game.pause();
        } else if (e.kind == 'r') {
            paused = false;
            game.resume();
        }
    }
}

void frameLoop::step() {
    // With nobody at the controls the pointer rests in the middle, where X puts it first.
    mouseState input;
    input.x = allegroSession::width / 2;
    input.y = allegroSession::height / 2;
    if (how.replay) {
        if (game.updates() >= how.replay->endUpdates || game.over()) {
            applyReplay();
            replayEnded = true;
            return;
        }
        applyReplay();
        input = replayMouse;
        if (paused && (!how.realTime || skipping)) passPausedStretch();
    } else if (how.pointer) {
        input = how.pointer->take(true);
    } else if (how.liveMouse) {
        input = how.liveMouse->takeLive();
    }
    // A finished game stays finished, so it is only drawn from then on.
    game.update(input);
    ++frames;
    if (how.replay && game.updates() >= how.replay->endUpdates) {
        applyReplay();
        replayEnded = true;
    }
}

// Runs the recording on to `update` (or its end) without drawing, as a replay without a
// window does, paused stretches at once.
void frameLoop::skipTo(long long update) {
    skipping = true;
    while (game.updates() < update && !replayEnded && !(how.frameLimit > 0 && frames >= how.frameLimit)) step();
    skipping = false;
}

// Without a window a paused stretch of a replay goes by at once: the game stands still up
// to the recording's next event (or its end), so a pause of hours costs nothing. The last
// update before it runs as usual, so the game polls the very mouse it held then.
void frameLoop::passPausedStretch() {
    long long until = how.replay->endUpdates;
    long long next = how.replay->nextUpdate();
    if (next >= 0 && next < until) until = next;
    // Updates that stand still count as frames, as they did when the game was played.
    if (how.frameLimit > 0) until = std::min(until, game.updates() + (how.frameLimit - frames));
    long long idle = until - 1 - game.updates();
    if (idle <= 0) return;
    game.standStill(idle);
    frames += static_cast<int>(idle);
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
                         "Score: %d", game.finalScore());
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
    game.draw(buffer);
    if (!how.statusFile.empty()) picture = std::to_string(game.updates()) + " " + frameDigest::text(buffer);
    if (game.over())
        drawGameOverBox();
    else if (paused)
        drawPausedBox();
    if (how.windowed && how.scale > 1)
        stretch_blit(buffer, screen, 0, 0, buffer->w, buffer->h, 0, 0, buffer->w * how.scale, buffer->h * how.scale);
    else if (how.windowed)
        blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
    // On the screen only: the frame itself stays the game's.
    if (how.windowed && how.replay) viewer.draw(screen, how.scale, game.updates(), how.replay->endUpdates);
    drawn = true;
    // A snapshot that cannot be written is reported, but the game goes on.
    if (how.snapshots && !how.snapshots->saveIfRequested(buffer))
        std::fprintf(stderr, "gamehost: %s\n", how.snapshots->error.c_str());
}

// One small file, replaced whole, so a reader never sees half.
void frameLoop::writeStatus() {
    if (how.statusFile.empty()) return;
    char text[280];
    const char* state = game.over() ? "over" : (paused || viewer.paused()) ? "paused" : "running";
    // A replay says where its recording ends, and whether it got there.
    char replayLine[64] = "";
    if (how.replay)
        std::snprintf(replayLine, sizeof replayLine, "replay %lld %s\n", how.replay->endUpdates,
                      replayEnded ? "ended" : "playing");
    int length = std::snprintf(text, sizeof text, "updates %lld\nscore %d\nstate %s\npicture %s\nspeed %d\n%s",
                               game.updates(), game.currentScore(), state, picture.empty() ? "none" : picture.c_str(),
                               viewer.speed(), replayLine);
    // A status file that cannot be written is no reason to stop the game.
    std::string ignored;
    outputPath::write(how.statusFile, std::string(text, static_cast<size_t>(length)), ignored);
}

void frameLoop::run() {
    updatePacer pacer(maxCatchUp);
    bool limitReached = false;
    bool holding = how.holdLastFrame && how.windowed && how.replay;
    while (!quitRequested.load() && !hostSignals::received() && !limitReached && (!replayEnded || holding)) {
        int due = how.realTime ? pacer.waitForUpdates() : 1;
        if (quitRequested.load() || hostSignals::received()) break;
        if (how.windowed) handleKeys();
        if (how.windowed && how.replay) {
            long long target = -1;
            viewer.takeRequests(game.updates(), how.replay->endUpdates, target);
            if (target > game.updates()) skipTo(target);
            limitReached = how.frameLimit > 0 && frames >= how.frameLimit;
            due = viewer.paused() ? 0 : due * viewer.speed();
        }
        for (int i = 0; i < due && !limitReached && !replayEnded; ++i) {
            step();
            limitReached = how.frameLimit > 0 && frames >= how.frameLimit;
            // Headless, with nobody at the controls, a finished game has nothing more to show.
            if (!how.windowed && !how.replay && game.over()) limitReached = true;
        }
        // Without a window only the frames that are saved need drawing; drawing never
        // changes the game, so the last one is the same either way.
        bool last = quitRequested.load() || hostSignals::received() || limitReached || (replayEnded && !holding);
        if (how.drawAll || last || (how.snapshots && snapshotSeries::requested())) drawFrame();
        writeStatus();
    }
}

bool frameLoop::saveScreenshot(const std::string& file) {
    if (!buffer || !drawn) {
        error = "no frame was drawn, so there is nothing to save in " + file;
        return false;
    }
    return pictureFile::save(file, buffer, error);
}
