// The player's game: made, started, recorded and ended.
#include "playerGame.h"

#include <allegro.h>

#include "gameLocation.h"
#include "optionEditor.h"

bool playerGame::start(gameOption* choices) {
    end(std::time(nullptr));
    error.clear();
    // Cleared only after end(), which may set it for the previous game.
    recordingProblem.clear();
    auto chosen = optionEditor(choices).chosen();
    // The count grows even if this start fails: with seed 7, a refused first game uses 7 and the
    // next gets 8.
    unsigned seed = how.seed + made++;
    IGame* fresh = how.library->createGame(seed);
    if (!fresh) {
        error = how.library->error;
        return false;
    }
    optionEditor editor(fresh->GetOptions());
    for (const auto& choice : chosen) editor.choose(choice.first, choice.second);
    fresh->SetFolder(how.pluginPath.c_str());
    // Emptied so that the refusal below cannot carry text from an earlier Allegro error.
    allegro_error[0] = '\0';
    if (!fresh->Start()) {
        error = gameLocation::startRefusal(fresh->GetName() ? fresh->GetName() : "", allegro_error);
        // The member game is not set yet, so a later end() would return early without destroying
        // this one.
        how.library->destroyGame();
        return false;
    }
    game.reset(new hostedGame(*fresh, *how.clock, *how.mouse));
    if (!recorder.begin(*game, *fresh, seed)) recordingProblem = recorder.error;
    return true;
}

void playerGame::finishRecording(std::time_t& ended) {
    if (!game || !recorder.recording()) return;
    recorder.end(game->updates(), game->currentScore(), ended);
    if (!recorder.error.empty()) recordingProblem = recorder.error;
}

void playerGame::end(std::time_t ended) {
    if (!game) return;
    finishRecording(ended);
    if (IGame* started = how.library->game()) started->End();
    // The wrapper was built on the library's game, so it goes first.
    game.reset();
    how.library->destroyGame();
}
