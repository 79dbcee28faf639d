// gamehost: loads a game plug-in, applies the player's option choices and runs it in a window.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "IGame.h"
#include "allegroSession.h"
#include "frameLoop.h"
#include "gameLocation.h"
#include "launchOptions.h"
#include "optionEditor.h"
#include "pluginLibrary.h"
#include "snapshotSeries.h"

namespace {

const int exitFailure = 1;
const int exitUsage = 2;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "gamehost: %s\n", message.c_str());
    return code;
}

std::string titleOf(IGame& game) {
    const char* name = game.GetName();
    const char* version = game.GetVersion();
    std::string title = name ? name : "game";
    if (version && *version) title += std::string(" ") + version;
    return title;
}

int launch(const launchOptions& options) {
    gameLocation location;
    if (!location.resolve(options.gamePath)) return fail(exitFailure, location.error);
    // The screenshot is named by the player from where they started us, not the data folder.
    std::string screenshot;
    if (!options.screenshot.empty()) {
        screenshot = gameLocation::absolute(options.screenshot);
        if (screenshot.empty())
            return fail(exitFailure, "cannot read the current folder to place " + options.screenshot);
    }
    std::string snapshotFile;
    if (!options.snapshots.empty()) {
        snapshotFile = gameLocation::absolute(options.snapshots);
        if (snapshotFile.empty())
            return fail(exitFailure, "cannot read the current folder to place " + options.snapshots);
    }
    // Listening starts before the window opens: whoever sees the window may signal at once.
    snapshotSeries snapshots(snapshotFile);
    if (!snapshotFile.empty() && !snapshots.listen()) return fail(exitFailure, snapshots.error);

    // Declared in this order so that, however this function ends, the game is deleted and
    // its library unloaded before Allegro shuts down, and the loop's hooks go first of all.
    allegroSession allegro;
    pluginLibrary library;
    if (!library.open(location.pluginPath)) return fail(exitFailure, library.error);

    if (chdir(location.dataRoot.c_str()) != 0)
        return fail(exitFailure, "cannot enter the game's data folder " + location.dataRoot);

    if (!allegro.start()) return fail(exitFailure, allegro.error);

    std::srand(options.seeded ? options.seed : static_cast<unsigned>(std::time(nullptr)));
    IGame* game = library.createGame();
    if (!game) return fail(exitFailure, library.error);
    std::string title = titleOf(*game);
    set_window_title(title.c_str());

    optionEditor editor(game->GetOptions());
    for (const auto& choice : options.choices)
        if (!editor.choose(choice.first, choice.second)) return fail(exitUsage, editor.error);
    if (options.listOptions) {
        editor.list(stdout, title);
        return 0;
    }

    game->SetFolder(location.pluginPath.c_str());
    // Driver probing may have left a message behind; only the game's own reason counts here.
    allegro_error[0] = '\0';
    if (!game->Start()) {
        const char* name = game->GetName();
        return fail(exitFailure, std::string("cannot start ") + (name ? name : "the game") + ": " +
                                     (allegro_error[0] ? allegro_error : "no reason given"));
    }

    frameLoop loop(*game, options.frameLimit, snapshotFile.empty() ? nullptr : &snapshots);
    if (!loop.prepare()) return fail(exitFailure, loop.error);
    loop.run();
    game->End();
    if (!screenshot.empty() && !loop.saveScreenshot(screenshot))
        return fail(exitFailure, loop.error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    launchOptions options;
    if (!options.parse(argc, argv))
        return fail(exitUsage, options.error + " (see gamehost --help)");
    if (options.help) {
        std::fputs(launchOptions::usage().c_str(), stdout);
        return 0;
    }
    return launch(options);
}
