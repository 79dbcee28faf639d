// One headless lab game, from srand and the game's construction to its last update.
#include "labGame.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "bot.h"
#include "gameLocation.h"
#include "gameView.h"
#include "gameWatch.h"
#include "hostedGame.h"
#include "optionEditor.h"
#include "plugin/Korvath.h"
#include "replayHeader.h"
#include "replayWriter.h"
#include "world/gameWorld.h"

gameOption* labGame::gameOptions() { return optionTable; }

bool labGame::start() {
    if (running) return true;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        error = std::string("cannot start Allegro: ") + allegro_error;
        return false;
    }
    set_color_depth(32);
    // From here on each failure takes Allegro down again before returning, because finish() does
    // nothing while `running` is false.
    if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
        error = std::string("cannot start silent sound: ") + allegro_error;
        allegro_exit();
        return false;
    }
    // Game time and input are the lab's from before any game exists.
    if (!clock.install() || !mouse.install(false)) {
        error = "cannot install the host's clock and mouse";
        // The mouse is tried only once the clock is in, so whichever of the two failed, the clock
        // is the one to take out, and before Allegro goes.
        clock.uninstall();
        allegro_exit();
        return false;
    }
    running = true;
    return true;
}

void labGame::finish() {
    // Makes a second call harmless, such as the destructor's after an explicit finish().
    if (!running) return;
    mouse.uninstall();
    clock.uninstall();
    allegro_exit();
    running = false;
}

bool labGame::play(const std::string& botName, int index, unsigned seed, long long limitUpdates, gameResult& result,
                   std::string* recording, waveTable* waves) {
    // The same order as gamehost: seed, game, options, start. Then a recording replays there.
    std::srand(seed);
    std::unique_ptr<Korvath> game(new Korvath());
    if (!game->world || !game->Start()) {
        error = gameLocation::startRefusal("the game", game->problem.c_str());
        return false;
    }
    std::unique_ptr<bot> player = bot::create(botName, seed);
    if (!player) {
        error = "unknown bot " + botName;
        return false;
    }

    replayWriter recorder;
    hostedGame hosted(*game, clock, mouse);
    if (recording) {
        replayHeader header;
        header.gameName = game->GetName();
        header.gameVersion = game->GetVersion();
        header.seed = seed;
        header.options = optionEditor(game->GetOptions()).chosen();
        if (!recorder.openInMemory(header)) {
            error = recorder.error;
            return false;
        }
        hosted.record(&recorder);
    }

    const gameWorld& world = *game->world;
    // The bot and the watcher see the game only through its view.
    const gameView view(world);
    gameWatch watch;
    watch.start(view);
    bool over = false;
    while (!over && hosted.updates() < limitUpdates) {
        mouseState input = player->decide(view);
        if (beforeUpdate) beforeUpdate(*game);
        over = hosted.update(input);
        watch.updated(view);
        if (afterUpdate) afterUpdate(*game);
    }

    result.game = index;
    result.seed = seed;
    result.bot = botName;
    result.waves = world.wave;
    result.score = game->GetScore();
    result.updates = hosted.updates();
    result.moneySpent = static_cast<int>(watch.moneySpent());
    result.flashBombs = watch.flashBombs();
    result.cutOff = !over;
    game->End();
    if (waves) {
        // A wave the limit cut short would look like a wave where little happened.
        *waves = watch.waves();
        if (result.cutOff) waves->dropLast();
    }
    if (recording) {
        if (!recorder.finish(hosted.updates(), result.score)) {
            error = recorder.error;
            return false;
        }
        *recording = recorder.text();
    }
    return true;
}
