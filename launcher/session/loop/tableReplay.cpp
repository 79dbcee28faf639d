// A recording watched from the high-score table, in the window, until Esc.
#include "tableReplay.h"

#include <ctime>

#include "frameLoop.h"
#include "gameRecorder.h"
#include "replayOutcome.h"

bool tableReplay::play(const std::string& file, int scale) {
    problem.clear();
    windowClosed = false;
    attractDemo::setup shown = how;
    shown.recording = file;
    attractDemo recorded(shown);
    if (!recorded.ready()) {
        problem = recorded.error;
        return false;
    }
    problem = replayOutcome::otherMaths(recorded.recorded(), file);
    if (!problem.empty()) return false;
    if (!recorded.start()) {
        problem = recorded.error;
        return false;
    }
    hostedGame& game = *recorded.game();
    frameLoop::plan plan;
    plan.windowed = true;
    plan.realTime = true;
    plan.drawAll = true;
    plan.replay = &recorded.recording();
    plan.statusFile = statusFile;
    plan.scale = scale;
    plan.holdLastFrame = true;
    plan.replayFile = file, plan.plugin = shown.pluginPath;
    plan.escGoesBack = true;
    plan.reduceFlashing = reduceFlashing;
    // The player's pointer, for the timeline.
    plan.liveMouse = how.mouse && how.mouse->live() ? how.mouse : nullptr;
    gameRemake remake(*how.library, recorded.recorded().header, how.pluginPath);
    plan.remake = &remake;
    // Play from here: the game goes on under the player's controls, recorded with the
    // player's games; Esc goes back to the table, which its score does not enter.
    gameRecorder takenOver(how.gameName);
    plan.takeOver = [&](hostedGame& played, replayReader& old, long long at) {
        if (takenOver.beginFrom(played, *how.library->game(), old, at)) return true;
        problem = takenOver.error;
        return false;
    };
    bool finished = false;
    {
        frameLoop loop(game, plan);
        if (loop.prepare()) {
            loop.run();
        } else {
            problem = loop.error;
        }
        finished = loop.replayFinished();
        if (loop.gameLost()) {
            // The game could not be made anew for a seek back: there is none to end.
            windowClosed = frameLoop::windowClosed();
            problem = loop.error;
            return false;
        }
    }
    windowClosed = frameLoop::windowClosed();
    long long updates = game.updates();
    int score = game.currentScore();
    if (takenOver.recording()) {
        std::time_t ended = std::time(nullptr);
        takenOver.end(updates, score, ended);
        recorded.stop();
        problem = takenOver.error;
        return true;
    }
    recorded.stop();
    if (!problem.empty()) return false;
    if (finished) problem = replayOutcome::astray(recorded.recorded(), file, updates, score);
    if (problem.empty() && recorded.recorded().cutShort) problem = recorded.recorded().cutNote;
    return true;
}
