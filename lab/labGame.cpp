// One headless lab game, from srand and the game's construction to its last update.
#include "labGame.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "bot.h"
#include "gameLocation.h"
#include "hostedGame.h"
#include "objects/moam.h"
#include "optionChoices.h"
#include "plugin/Korvath.h"
#include "replayHeader.h"
#include "replayWriter.h"
#include "world/gameWorld.h"

namespace {

// Every option by name with the caption of its current choice, as a recording's header holds them.
std::vector<std::pair<std::string, std::string>> chosenOptions(gameOption* table) {
    std::vector<std::pair<std::string, std::string>> chosen;
    for (gameOption* o = table; o && o->name; ++o) chosen.emplace_back(o->name, optionChoices::current(*o));
    return chosen;
}

}  // namespace

bool labGame::start() {
    if (running) return true;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        error = std::string("cannot start Allegro: ") + allegro_error;
        return false;
    }
    set_color_depth(32);
    if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
        error = std::string("cannot start silent sound: ") + allegro_error;
        allegro_exit();
        return false;
    }
    // Game time and input are the lab's from before any game exists.
    if (!clock.install() || !mouse.install(false)) {
        error = "cannot install the host's clock and mouse";
        clock.uninstall();
        allegro_exit();
        return false;
    }
    running = true;
    return true;
}

void labGame::finish() {
    if (!running) return;
    mouse.uninstall();
    clock.uninstall();
    allegro_exit();
    running = false;
}

bool labGame::play(const std::string& botName, int index, unsigned seed, long long limitUpdates,
                   const std::string& recordTo, gameResult& result) {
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

    replayWriter recording;
    hostedGame hosted(*game, clock, mouse);
    if (!recordTo.empty()) {
        replayHeader header;
        header.gameName = game->GetName();
        header.gameVersion = game->GetVersion();
        header.seed = seed;
        header.options = chosenOptions(game->GetOptions());
        if (!recording.open(recordTo, header, false, replayWriter::replaceExisting)) {
            error = recording.error;
            return false;
        }
        hosted.record(&recording);
    }

    const gameWorld& world = *game->world;
    int lastMoney = world.money;
    int spent = 0, launches = 0;
    bool bombWasFlying = false;
    bool over = false;
    while (!over && hosted.updates() < limitUpdates) {
        mouseState input = player->decide(world);
        if (beforeUpdate) beforeUpdate(*game);
        over = hosted.update(input);
        if (world.money < lastMoney) spent += lastMoney - world.money;
        lastMoney = world.money;
        const moam* bomb = static_cast<const moam*>(world.moamObj);
        bool flying = bomb && bomb->launched;
        if (flying && !bombWasFlying) ++launches;
        bombWasFlying = flying;
        if (afterUpdate) afterUpdate(*game);
    }

    result.game = index;
    result.seed = seed;
    result.bot = botName;
    result.waves = world.wave;
    result.score = game->GetScore();
    result.updates = hosted.updates();
    result.moneySpent = spent;
    result.flashBombs = launches;
    result.cutOff = !over;
    game->End();
    if (recording.isOpen() && !recording.finish(hosted.updates(), result.score)) {
        error = recording.error;
        return false;
    }
    return true;
}
