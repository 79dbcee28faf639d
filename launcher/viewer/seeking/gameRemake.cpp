// A replay's game made anew at its first update, for a seek back.
#include "gameRemake.h"

#include <utility>
#include <vector>

#include "gameLocation.h"
#include "optionEditor.h"

bool gameRemake::remake(hostedGame& hosted) {
    IGame* old = library.game();
    std::vector<std::pair<std::string, std::string>> before;
    if (old) {
        before = optionEditor(old->GetOptions()).chosen();
        old->End();
    }
    IGame* fresh = library.createGame(header.seed);
    if (!fresh) {
        error = library.error;
        return false;
    }
    optionEditor editor(fresh->GetOptions());
    for (const auto& choice : header.options) editor.choose(choice.first, choice.second);
    fresh->SetFolder(pluginPath.c_str());
    allegro_error[0] = '\0';
    bool started = fresh->Start();
    // The table is the plug-in's, shared by every game it makes: the next game the player
    // starts must find the choices it had.
    optionEditor back(fresh->GetOptions());
    for (const auto& choice : before) back.choose(choice.first, choice.second);
    if (!started) {
        error = gameLocation::startRefusal(header.gameName, allegro_error);
        library.destroyGame();
        return false;
    }
    hosted.adopt(*fresh);
    return true;
}
