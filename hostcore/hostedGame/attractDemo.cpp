// The attract demo: a recorded game of the plug-in, played back behind the title screen and
// from the beginning again whenever the recording ends.
#include "attractDemo.h"

#include <utility>
#include <vector>

#include "gameLocation.h"
#include "optionEditor.h"

bool attractDemo::ready() {
    if (loaded) return true;
    if (!reader.load(how.recording) || !reader.checkGame(how.gameName, how.gameVersion)) {
        error = reader.error;
        return false;
    }
    loaded = true;
    return true;
}

bool attractDemo::start() {
    stop();
    if (!ready()) return false;
    IGame* game = how.library->createGame(reader.header.seed);
    if (!game) {
        error = how.library->error;
        return false;
    }
    if (begin(game)) return true;
    error = gameLocation::startRefusal(how.gameName, allegro_error);
    how.library->destroyGame();
    return false;
}

bool attractDemo::adopt(IGame* game) {
    stop();
    refused = false;
    if (!ready()) return false;
    if (begin(game)) return true;
    refused = true;
    error = "the game does not start";
    return false;
}

bool attractDemo::begin(IGame* game) {
    reader.rewind();
    std::vector<std::pair<std::string, std::string>> players = optionEditor(how.options).chosen();
    optionEditor editor(game->GetOptions());
    for (const auto& choice : reader.header.options) editor.choose(choice.first, choice.second);
    game->SetFolder(how.pluginPath.c_str());
    allegro_error[0] = '\0';
    bool started = game->Start();
    optionEditor back(how.options);
    for (const auto& choice : players) back.choose(choice.first, choice.second);
    if (!started) return false;
    hosted.reset(new hostedGame(*game, *how.clock, *how.mouse));
    // Until the recording says otherwise the pointer rests in the middle of the 640x480
    // scene, where a headless run, and so the recording, had it.
    input = mouseState();
    input.x = 320;
    input.y = 240;
    return true;
}

void attractDemo::stop() {
    if (!hosted) return;
    if (how.library->game()) how.library->game()->End();
    hosted.reset();
    how.library->destroyGame();
}

void attractDemo::step() {
    if (!hosted) return;
    replayReader::event e;
    while (reader.next(hosted->updates(), e)) {
        if (e.kind == 'm') {
            input = e.mouse;
        } else if (e.kind == 'p') {
            hosted->pause();
        } else if (e.kind == 'r') {
            hosted->resume();
        }
    }
    if (hosted->updates() >= reader.endUpdates || hosted->over()) {
        ++finished;
        if (!start()) stop();
        return;
    }
    // Updated while paused too, as it was when it was recorded: the game stands still, the
    // count moves on to the update the recording resumes at.
    hosted->update(input);
}

void attractDemo::draw(BITMAP* target) {
    if (hosted) hosted->draw(target);
}
