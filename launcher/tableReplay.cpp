// A recording watched from the high-score table, in the window, until Esc.
#include "tableReplay.h"

#include <allegro.h>

#include "frameLoop.h"
#include "gameLocation.h"
#include "hostedGame.h"
#include "optionEditor.h"
#include "replayOutcome.h"
#include "replayReader.h"

namespace {

// Puts the player's choices back however the watching ends.
struct choicesKept {
    // Borrowed, not owned: the table must outlive this object, since the destructor writes to it.
    gameOption* table;
    std::vector<std::pair<std::string, std::string>> players;
    // The choices are copied out here, so this must be built before the recording's choices are
    // written over them.
    explicit choicesKept(gameOption* table) : table(table), players(optionEditor(table).chosen()) {}
    ~choicesKept() {
        optionEditor back(table);
        for (const auto& choice : players) back.choose(choice.first, choice.second);
    }
};

}  // namespace

// The recording is checked before any game is made; from then on each early return deletes the
// game itself, and `kept` restores the player's choices.
bool tableReplay::play(const std::string& file, int scale) {
    problem.clear();
    windowClosed = false;
    replayReader replay;
    if (!replay.load(file) || !replay.checkGame(how.gameName, how.gameVersion)) {
        problem = replay.error;
        return false;
    }
    problem = replayOutcome::otherMaths(replay, file);
    if (!problem.empty()) return false;
    // Declared ahead of everything that changes a choice, so each return below puts the player's
    // back, after the game is deleted.
    choicesKept kept(how.options);
    IGame* game = how.library->createGame(replay.header.seed);
    if (!game) {
        problem = how.library->error;
        return false;
    }
    // The recording's choices go in before Start(). They are written through the game's own table
    // and put back through how.options, which works only while both are the same table.
    optionEditor editor(game->GetOptions());
    for (const auto& choice : replay.header.options) {
        if (!editor.choose(choice.first, choice.second)) {
            problem = "cannot play " + file + ": the game has no choice " + choice.second + " for " + choice.first;
            // Not started yet, so the game is deleted without End().
            how.library->destroyGame();
            return false;
        }
    }
    game->SetFolder(how.pluginPath.c_str());
    allegro_error[0] = '\0';
    if (!game->Start()) {
        problem = gameLocation::startRefusal(how.gameName, allegro_error);
        how.library->destroyGame();
        return false;
    }
    long long updates = 0;
    int score = 0;
    bool finished = false;
    {
        // The inner block ends `hosted` and `loop`, which work on the game, before it is ended and
        // deleted; the results are copied out first.
        hostedGame hosted(*game, *how.clock, *how.mouse);
        frameLoop::plan plan;
        plan.windowed = true;
        plan.realTime = true;
        plan.drawAll = true;
        plan.replay = &replay;
        plan.statusFile = how.statusFile;
        plan.scale = scale;
        plan.holdLastFrame = true;
        frameLoop loop(hosted, plan);
        if (loop.prepare()) {
            loop.run();
        } else {
            problem = loop.error;
        }
        windowClosed = frameLoop::windowClosed();
        updates = hosted.updates();
        score = hosted.currentScore();
        finished = loop.replayFinished();
    }
    game->End();
    how.library->destroyGame();
    if (!problem.empty()) return false;
    // Only a replay that reached its end can be compared with the recording: Esc halfway leaves an
    // update count and score that prove nothing.
    if (finished) problem = replayOutcome::astray(replay, file, updates, score);
    // Going astray is the weightier news, so the cut is told only when there is nothing else to
    // say.
    if (problem.empty() && replay.cutShort) problem = replay.cutNote;
    return true;
}
