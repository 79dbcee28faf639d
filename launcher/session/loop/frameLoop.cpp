// Runs a hosted game: 60 updates a second against the wall clock in a window, or as fast as
// the machine goes without one; Draw into a back buffer, pause, game over, snapshots.
#include "frameLoop.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "allegroSession.h"
#include "controlPointer.h"
#include "gameOverPanel.h"
#include "hostSignals.h"
#include "loopKeys.h"
#include "pausePanel.h"
#include "pictureFile.h"
#include "scoreTraceWriter.h"
#include "updatePacer.h"

namespace {

// When the machine falls far behind, the game slows down rather than racing through a
// burst of updates the player never saw.
const int maxCatchUp = 5;

}  // namespace

frameLoop::frameLoop(hostedGame& game, const plan& how)
    : game(game), how(how), status(how.statusFile, how.realTime) {}

bool frameLoop::windowClosed() { return loopKeys::closed(); }

bool frameLoop::prepare() {
    buffer = create_bitmap(allegroSession::width, allegroSession::height);
    if (how.windowed && buffer) composed = create_bitmap(allegroSession::width, allegroSession::height);
    if (!buffer || (how.windowed && !composed)) {
        error = "cannot create the back buffer";
        return false;
    }
    clear_bitmap(buffer);
    loopKeys::reset();
    viewer.reset(how.replay ? how.replay->endUpdates : 0);
    viewer.escGoesBack(how.escGoesBack);
    viewer.offerTakeOver(how.takeOver && how.liveMouse);
    // Watched in a window, the timeline gets the score along the whole recording at once.
    if (how.windowed && how.replay && !how.replayFile.empty())
        viewer.traceWhole(how.replayFile, how.plugin, how.replayAnyway);
    takenAt = -1;
    flash.setOn(how.windowed && how.reduceFlashing);
    flash.setMeasuring(how.windowed && !how.statusFile.empty());
    if (how.windowed) {
        loopKeys::hook();
        hooked = true;
    }
    return true;
}

void frameLoop::finish() {
    if (hooked) {
        loopKeys::unhook();
        hooked = false;
    }
    if (buffer) {
        destroy_bitmap(buffer);
        buffer = nullptr;
    }
    if (composed) {
        destroy_bitmap(composed);
        composed = nullptr;
    }
}

void frameLoop::handleKeys() {
    int presses = loopKeys::takePausePresses();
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
        if (paused && (!how.realTime || seek.active())) passPausedStretch();
    } else if (how.pointer) {
        input = how.pointer->take(true);
    } else if (how.liveMouse) {
        input = how.liveMouse->takeLive();
    }
    // A finished game stays finished, so it is only drawn from then on.
    game.update(input);
    ++frames;
    if (how.windowed && how.replay) viewer.noteScore(game.updates(), game.currentScore());
    if (how.traceOut) how.traceOut->note(game.updates(), game.currentScore());
    if (how.replay && game.updates() >= how.replay->endUpdates) {
        applyReplay();
        replayEnded = true;
    }
}

// A seek to `update`: on from here, or, back, from a new game made as the recording's began.
void frameLoop::seekTo(long long update) {
    seek.to(update, game.updates());
    if (update < game.updates() && !restart()) seek.cancel();
}

// The replay's game from its first update again, as it was when the recording began.
bool frameLoop::restart() {
    if (!how.remake) return false;
    if (!how.remake->remake(game)) {
        error = how.remake->error;
        lost = true;
        return false;
    }
    how.replay->rewind();
    replayMouse = mouseState();
    paused = false;
    replayEnded = false;
    return true;
}

// One slice of a seek: the game runs on without drawing until the seek is there or the
// slice's time is up, and the frame it reached is shown.
void frameLoop::seekSlice() {
    seek.sliceBegins();
    while (!replayEnded && !(how.frameLimit > 0 && frames >= how.frameLimit) && seek.sliceGoesOn(game.updates()))
        step();
    if (replayEnded || (how.frameLimit > 0 && frames >= how.frameLimit)) seek.cancel();
}

// The player takes the game over at the update shown: recorded from here on with the
// recording's input before it, it goes on live under the player's controls.
void frameLoop::handOver() {
    seek.cancel();
    if (!how.takeOver(game, *how.replay, game.updates())) return;
    takenAt = game.updates();
    how.replay = nullptr;
    if (viewer.paused()) viewer.togglePause();
}

// A recording watched in a window, once a frame: the keys and the pointer on the timeline
// ask for seeks, a seek runs one slice, and the watching plays `due` updates at its speed.
void frameLoop::viewerFrame(int& due, bool& limitReached) {
    long long last = how.replay->endUpdates;
    long long target = -1;
    viewer.takeRequests(seek.active() ? seek.target() : game.updates(), last, target);
    if (how.liveMouse) {
        long long pointed = -1;
        viewer.pointer(how.liveMouse->takeLive(), how.scale, last, pointed);
        if (pointed >= 0) target = pointed;
    }
    if (replayViewer::takeVideoRequest()) startVideo();
    std::string videoEnded = videos.ended();
    if (!videoEnded.empty()) viewer.note(videoEnded);
    if (viewer.takeOverAsked() && !game.over()) handOver();
    if (!how.replay) return;
    if (target >= 0) seekTo(target);
    if (lost) return;
    if (seek.active()) seekSlice();
    limitReached = how.frameLimit > 0 && frames >= how.frameLimit;
    due = viewer.paused() || seek.active() ? 0 : due * viewer.speed();
}

// Without a window a paused stretch of a replay goes by at once: the game stands still up
// to the recording's next event (or its end), so a pause of hours costs nothing. The last
// update before it runs as usual, so the game polls the very mouse it held then.
void frameLoop::passPausedStretch() {
    long long until = how.replay->endUpdates;
    long long next = how.replay->nextUpdate();
    if (next >= 0 && next < until) until = next;
    // A seek stops on its very update, as a replay without a window stopped there would.
    if (seek.active()) until = std::min(until, seek.target());
    // Updates that stand still count as frames, as they did when the game was played.
    if (how.frameLimit > 0) until = std::min(until, game.updates() + (how.frameLimit - frames));
    long long idle = until - 1 - game.updates();
    if (idle <= 0) return;
    game.standStill(idle);
    frames += static_cast<int>(idle);
}

// The panels of a run without the title, with its own keys: a game started without the
// title quits on Esc at once, a replay from the high scores goes back to them, and a
// recording's own pause goes on by itself. Drawn into what the window shows only, so that a
// replay's every frame, in a window or not, stays the game's own.
void frameLoop::drawPanels(BITMAP* target) {
    if (game.over()) {
        std::string keys = !how.replay || how.holdLastFrame ? "Esc: quit" : "";
        if (viewer.escBack()) keys = "Esc: back to the table";
        gameOverPanel(game.finalScore(), keys).draw(target);
    } else if (paused) {
        if (how.replay)
            pausePanel("Paused in the recording", "").draw(target);
        else
            pausePanel("P goes on", "Esc: quit").draw(target);
    }
}

void frameLoop::drawFrame() {
    game.draw(buffer);
    status.drawn(game.updates());
    showFrame();
    drawn = true;
    // A snapshot that cannot be written is reported, but the game goes on.
    if (how.snapshots && !how.snapshots->saveIfRequested(buffer))
        std::fprintf(stderr, "gamehost: %s\n", how.snapshots->error.c_str());
}

// The window's picture: the frame with the panels over it, limited in how much it brightens
// at once when the player asked for that, and the viewer's lines. On the screen only: the
// frame itself stays the game's, for the status file, --screenshot and snapshots alike.
void frameLoop::showFrame() {
    if (!how.windowed) return;
    BITMAP* framed = buffer;
    if (game.over() || paused) {
        blit(buffer, composed, 0, 0, 0, 0, buffer->w, buffer->h);
        drawPanels(composed);
        framed = composed;
    }
    BITMAP* shown = flash.shown(framed);
    if (how.scale > 1)
        stretch_blit(shown, screen, 0, 0, shown->w, shown->h, 0, 0, shown->w * how.scale, shown->h * how.scale);
    else
        blit(shown, screen, 0, 0, 0, 0, shown->w, shown->h);
    if (how.replay) {
        timelineBar::shown where;
        where.reached = game.updates();
        where.last = how.replay->endUpdates;
        where.seekTo = seek.active() ? seek.target() : -1;
        viewer.draw(screen, how.scale, where, game.clockCalls(), seek.done(game.updates()));
    } else if (takenAt >= 0) {
        textprintf_ex(screen, font, 6, 2, makecol(0, 255, 0), makecol(0, 0, 0),
                      "PLAYED ON FROM A REPLAY AT UPDATE %lld: NOT A HIGH SCORE", takenAt);
    }
}

// The status file, for scripts: the game's state, the recording's, and what a window showed.
void frameLoop::writeStatus(bool finalWrite) {
    if (!status.due(finalWrite)) return;
    char text[360];
    const char* state = game.over() ? "over" : (paused || viewer.paused()) ? "paused" : "running";
    // A replay says where its recording ends, and whether it got there.
    char replayLine[64] = "";
    if (how.replay)
        std::snprintf(replayLine, sizeof replayLine, "replay %lld %s\n", how.replay->endUpdates,
                      replayEnded ? "ended" : "playing");
    if (takenAt >= 0) std::snprintf(replayLine, sizeof replayLine, "taken over %lld\n", takenAt);
    // Watched in a window: where a seek in progress goes.
    std::string seekLine = !(how.replay && how.windowed) ? std::string()
                           : seek.active() ? "seek " + std::to_string(seek.target()) + "\n" : "seek none\n";
    // What a window showed: the mean brightness of its last picture and the largest rise
    // from one picture to the next, for "Reduce flashing".
    char shownLine[80] = "";
    if (how.windowed && drawn)
        std::snprintf(shownLine, sizeof shownLine, "shown %.2f %.2f%s\n", flash.brightness(), flash.largestRise(),
                      flash.on() ? " limited" : "");
    int length = std::snprintf(text, sizeof text, "updates %lld\nscore %d\nstate %s\npicture %s\nspeed %d\n%s%s%s",
                               game.updates(), game.currentScore(), state, status.pictureText(buffer).c_str(),
                               viewer.speed(), replayLine, seekLine.c_str(), shownLine);
    std::string lines(text, static_cast<size_t>(length));
    // Watched in a window: how far the timeline's score reaches, and the viewer's last note.
    if (how.replay && how.windowed) lines += viewer.statusLines();
    status.write(lines);
}

void frameLoop::run() {
    updatePacer pacer(maxCatchUp);
    bool limitReached = false;
    bool holding = how.holdLastFrame && how.windowed && how.replay;
    while (!loopKeys::quitAsked() && !hostSignals::received() && !limitReached && (!replayEnded || holding)) {
        // A seek runs its slices back to back, a frame drawn between two: waiting out the
        // tick as well would leave a sixth of the time idle.
        int due = 1;
        if (how.realTime && seek.active())
            pacer.skipToNow();
        else if (how.realTime)
            due = pacer.waitForUpdates();
        if (loopKeys::quitAsked() || hostSignals::received()) break;
        if (how.windowed) handleKeys();
        if (how.windowed && how.replay) viewerFrame(due, limitReached);
        if (lost) break;
        for (int i = 0; i < due && !limitReached && !replayEnded; ++i) {
            step();
            limitReached = how.frameLimit > 0 && frames >= how.frameLimit;
            // Headless, with nobody at the controls, a finished game has nothing more to show.
            if (!how.windowed && !how.replay && game.over()) limitReached = true;
        }
        // Without a window only the frames that are saved need drawing; drawing never
        // changes the game, so the last one is the same either way.
        bool last = loopKeys::quitAsked() || hostSignals::received() || limitReached || (replayEnded && !holding);
        if (how.drawAll || last || (how.snapshots && snapshotSeries::requested())) drawFrame();
        writeStatus(last);
    }
    // However the loop ended (a signal, Esc, a lost game), the file says where it stopped.
    if (status.owed()) writeStatus(true);
}

// V: the recording watched, made into a video in the background while the window goes on.
void frameLoop::startVideo() { viewer.note(videos.start(how.replayFile, how.plugin, std::time(nullptr))); }

bool frameLoop::saveScreenshot(const std::string& file) {
    if (!buffer || !drawn) {
        error = "no frame was drawn, so there is nothing to save in " + file;
        return false;
    }
    return pictureFile::save(file, buffer, error);
}
