// gamehost: loads a game plug-in, applies the player's option choices and runs it in a window
// or with no display; records games and plays recordings back.
#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "IGame.h"
#include "allegroSession.h"
#include "frameLoop.h"
#include "gameLocation.h"
#include "hostClock.h"
#include "hostMouse.h"
#include "hostSignals.h"
#include "hostedGame.h"
#include "launchOptions.h"
#include "launcherSettings.h"
#include "optionEditor.h"
#include "outputPath.h"
#include "pathTools.h"
#include "pictureFile.h"
#include "playSession.h"
#include "pluginLibrary.h"
#include "replayReader.h"
#include "replayWriter.h"
#include "scoreTable.h"
#include "windowIcon.h"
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

// The player's relative file names count from where they started us, not the data folder.
bool placeFile(const std::string& given, std::string& placed, std::string& problem) {
    placed.clear();
    if (given.empty()) return true;
    placed = gameLocation::absolute(given);
    if (placed.empty()) problem = "cannot read the current folder to place " + given;
    return !placed.empty();
}

// A file the run writes must have a place to go, checked before the game is played rather
// than found out afterwards: a folder to replace it in, or, for a device or a link to one,
// the file itself.
bool writablePlace(const std::string& file, std::string& problem) {
    std::string target;
    outputPath::way how = outputPath::plan(file, target, problem);
    if (how == outputPath::way::refused) return false;
    if (how == outputPath::way::inPlace) {
        if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
            problem = "cannot save " + file + ": it is not writable";
            return false;
        }
        if (access(target.c_str(), F_OK) == 0) return true;
    }
    std::string folder = target.substr(0, target.find_last_of('/'));
    if (folder.empty()) folder = "/";
    struct stat info = {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        problem = "cannot save " + file + ": there is no folder " + folder;
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0 || (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0)) {
        problem = "cannot save " + file + ": the folder " + folder + " is not writable";
        return false;
    }
    return true;
}

// The plug-in in use, for the message when it throws.
std::string pluginInUse;

int launch(const launchOptions& options) {
    gameLocation location;
    if (!location.resolve(options.gamePath)) return fail(exitFailure, location.error);
    pluginInUse = location.pluginPath;
    std::string screenshot, snapshotFile, recordFile, replayFile, statusFile, problem;
    if (!placeFile(options.screenshot, screenshot, problem) || !placeFile(options.snapshots, snapshotFile, problem) ||
        !placeFile(options.record, recordFile, problem) || !placeFile(options.replay, replayFile, problem) ||
        !placeFile(options.status, statusFile, problem))
        return fail(exitFailure, problem);
    if (!screenshot.empty() && !writablePlace(screenshot, problem)) return fail(exitFailure, problem);
    if (!statusFile.empty() && !writablePlace(statusFile, problem)) return fail(exitFailure, problem);
    // A recording replaces a file only when asked to: --record typed for --replay must not
    // cost the recording that was meant.
    if (!recordFile.empty() && !options.overwrite && pathTools::exists(recordFile))
        return fail(exitFailure,
                    "will not record into " + recordFile + ": the file is there already (--overwrite replaces it)");
    if (!screenshot.empty() && !pictureFile::supported(screenshot, problem)) return fail(exitUsage, problem);
    if (!snapshotFile.empty() && !pictureFile::supported(snapshotFile, problem)) return fail(exitUsage, problem);

    // A bad recording is refused before anything else starts.
    replayReader replay;
    if (!replayFile.empty() && !replay.load(replayFile)) return fail(exitFailure, replay.error);
    if (replay.cutShort) std::fprintf(stderr, "gamehost: %s\n", replay.cutNote.c_str());

    // Listening starts before the window opens: whoever sees the window may signal at once.
    snapshotSeries snapshots(snapshotFile);
    if (!snapshotFile.empty() && !snapshots.listen()) return fail(exitFailure, snapshots.error);

    // Declared in this order so that, however this function ends, the game is deleted and
    // its library unloaded while the host's clock and mouse are still Allegro's drivers, and
    // all of that before Allegro shuts down.
    // The window takes its icon when it is made, before the game can be asked for its icon
    // file: a game's icon is named after its folder, games/x/x.bmp.
    windowIcon icon;
    {
        std::string folder = pathTools::parentOf(location.pluginPath);
        icon.install(folder + "/" + pathTools::lastPart(folder) + ".bmp");
    }
    allegroSession allegro;
    hostClock clock;
    hostMouse mouse;
    pluginLibrary library;
    if (!library.open(location.pluginPath)) return fail(exitFailure, library.error);

    if (chdir(location.dataRoot.c_str()) != 0)
        return fail(exitFailure, "cannot enter the game's data folder " + location.dataRoot);

    // Started for play, the launcher opens on its title screen; runs for scripts, tests and
    // recordings go straight into one game.
    bool forPlay = !options.headless && !options.listOptions && !options.listScores && options.frameLimit == 0 &&
                   replayFile.empty() && recordFile.empty() && !options.noTitle;

    // Listing the options or the scores needs no display either.
    allegroSession::kind how = allegroSession::kind::window;
    if (options.headless || options.listOptions || options.listScores)
        how = allegroSession::kind::headless;
    else if (!replayFile.empty())
        how = allegroSession::kind::replayWindow;
    // The remembered choices are the player's: a recording or a headless run plays only
    // with what it is given.
    launcherSettings settings(launcherSettings::defaultPath());
    bool remembered = replayFile.empty() && !options.headless;
    int scale = options.scale;
    if (scale == 0 && !forPlay) scale = 1;
    if (!allegro.start(how, scale)) {
        // Choices the game does not have make a bad command line whatever else is wrong: a
        // run that finds no display checks them on a game made without one before saying so.
        std::string noWindow = allegro.error;
        if (how != allegroSession::kind::headless && !options.choices.empty() &&
            allegro.start(allegroSession::kind::headless, 1) && clock.install() && mouse.install(false, 1)) {
            if (IGame* unseen = library.createGame(0)) {
                optionEditor check(unseen->GetOptions());
                for (const auto& choice : options.choices)
                    if (!check.choose(choice.first, choice.second)) return fail(exitUsage, check.error);
            }
        }
        return fail(exitFailure, noWindow);
    }
    hostSignals::install();
    std::string settingsWarning;
    if (remembered && !settings.path().empty() && !settings.load()) {
        settingsWarning = settings.warning;
        std::fprintf(stderr, "gamehost: %s\n", settings.warning.c_str());
    }
    if (forPlay && options.scale == 0 && settings.scale() > 0 && settings.scale() != allegro.scale()) {
        // The remembered scale wins over the one that fits, if the window can be that large.
        if (!allegro.rescale(settings.scale(), false))
            std::fprintf(stderr, "gamehost: %s; staying at scale %d\n", allegro.error.c_str(), allegro.scale());
    }
    // F11 comes back to the window at this scale, whatever the start shows.
    int windowScale = allegro.scale();
    if (forPlay && options.scale == 0 && settings.fullScreen()) {
        // Left in full screen last time: it starts so. A --scale asks for a window.
        if (!allegro.rescale(allegroSession::largestScale(true), true)) {
            std::fprintf(stderr, "gamehost: %s; staying in the window\n", allegro.error.c_str());
            if (!screen && !allegro.rescale(windowScale, false)) return fail(exitFailure, allegro.error);
        }
    }
    // Game time and input are the host's from before the game exists: it registers its
    // clock as it is made.
    if (!clock.install()) return fail(exitFailure, "cannot install the host's clock");
    if (!mouse.install(how == allegroSession::kind::window, allegro.scale()))
        return fail(exitFailure, "cannot take over the mouse");

    unsigned seed = options.seeded ? options.seed : static_cast<unsigned>(std::time(nullptr));
    if (!replayFile.empty()) seed = replay.header.seed;
    IGame* game = library.createGame(seed);
    if (!game) return fail(exitFailure, library.error);
    std::string title = titleOf(*game);
    if (allegro.windowed()) set_window_title(title.c_str());

    const char* name = game->GetName();
    const char* version = game->GetVersion();
    optionEditor editor(game->GetOptions());
    if (!replayFile.empty()) {
        if (!replay.checkGame(name ? name : "", version ? version : "")) return fail(exitFailure, replay.error);
        for (const auto& choice : replay.header.options)
            if (!editor.choose(choice.first, choice.second))
                return fail(exitFailure, replayFile + ": " + editor.error);
    }
    if (remembered) {
        std::vector<std::string> warnings;
        settings.apply(name ? name : "", game->GetOptions(), warnings);
        for (const std::string& warning : warnings) std::fprintf(stderr, "gamehost: %s\n", warning.c_str());
        if (!warnings.empty() && settingsWarning.empty()) settingsWarning = warnings.front();
    }
    if (!options.choicesByCaption(game->GetOptions(), problem)) return fail(exitUsage, problem);
    for (const auto& choice : options.choices)
        if (!editor.choose(choice.first, choice.second)) return fail(exitUsage, editor.error);
    if (options.listOptions) {
        editor.list(stdout, title);
        return 0;
    }
    if (options.listScores) {
        scoreTable table(scoreTable::defaultPath(name ? name : ""));
        if (!table.load()) std::fprintf(stderr, "gamehost: %s\n", table.warning.c_str());
        table.list(stdout, title);
        return 0;
    }

    if (forPlay) {
        playSession::setup setup;
        setup.library = &library;
        setup.allegro = &allegro;
        setup.clock = &clock;
        setup.mouse = &mouse;
        setup.settings = settings.path().empty() ? nullptr : &settings;
        setup.pluginPath = location.pluginPath;
        setup.runOnly = options.choices;
        setup.scale = windowScale;
        setup.statusFile = statusFile;
        setup.warning = settingsWarning;
        setup.seed = seed;
        // Shipped beside the plug-in; a game without one gets a plain backdrop.
        std::string demo = pathTools::parentOf(location.pluginPath) + "/demo.rec";
        if (pathTools::exists(demo)) setup.demoFile = demo;
        playSession session(setup);
        int ended = session.run();
        return hostSignals::received() ? hostSignals::exitStatus() : ended;
    }

    game->SetFolder(location.pluginPath.c_str());
    // Driver probing may have left a message behind; only the game's own reason counts here.
    allegro_error[0] = '\0';
    if (!game->Start()) {
        return fail(exitFailure, gameLocation::startRefusal(name ? name : "", allegro_error));
    }

    replayWriter recording;
    if (!recordFile.empty()) {
        replayHeader header;
        header.gameName = name ? name : "";
        header.gameVersion = version ? version : "";
        header.seed = seed;
        header.options = editor.chosen();
        if (!recording.open(recordFile, header, true,
                            options.overwrite ? replayWriter::replaceExisting : replayWriter::keepExisting))
            return fail(exitFailure, recording.error);
    }

    hostedGame hosted(*game, clock, mouse);
    if (recording.isOpen()) hosted.record(&recording);
    frameLoop::plan plan;
    plan.frameLimit = options.frameLimit;
    plan.snapshots = snapshotFile.empty() ? nullptr : &snapshots;
    plan.windowed = allegro.windowed();
    plan.realTime = allegro.windowed();
    plan.drawAll = allegro.windowed() || options.drawAll;
    plan.liveMouse = mouse.live() ? &mouse : nullptr;
    plan.replay = replayFile.empty() ? nullptr : &replay;
    plan.statusFile = statusFile;
    plan.scale = allegro.scale();
    frameLoop loop(hosted, plan);
    if (!loop.prepare()) return fail(exitFailure, loop.error);
    loop.run();
    int score = hosted.currentScore();
    game->End();

    int status = 0;
    if (recording.isOpen() && !recording.finish(hosted.updates(), score))
        status = fail(exitFailure, recording.error);
    if (!recordFile.empty() || !replayFile.empty() || options.headless) {
        std::printf("final score: %d\n", score);
        std::fflush(stdout);
    }
    // A replay that reaches its end somewhere else than the recording did has gone astray.
    // One cut short has no score to compare, but a game over before its last update is a
    // replay astray too: nothing is recorded after a game ends.
    if (loop.replayFinished() &&
        (hosted.updates() != replay.endUpdates || (!replay.cutShort && score != replay.endScore)))
        status = fail(exitFailure, replayFile + ": the replay ended at update " + std::to_string(hosted.updates()) +
                                       " with score " + std::to_string(score) + ", the recording at update " +
                                       std::to_string(replay.endUpdates) +
                                       (replay.cutShort ? std::string(" (cut short)")
                                                        : " with score " + std::to_string(replay.endScore)));
    if (!screenshot.empty() && !loop.saveScreenshot(screenshot)) return fail(exitFailure, loop.error);
    // Stopped by a signal: the recording is finished all the same, and the shell hears why.
    if (hostSignals::received() && status == 0) return hostSignals::exitStatus();
    return status;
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
    // A plug-in is someone else's code, called from everywhere in the launcher. Whatever it
    // throws ends the run here, after everything on the way (the game, its library, Allegro)
    // has been taken down in order, with one line instead of std::terminate.
    auto culprit = [] { return pluginInUse.empty() ? std::string("the launcher") : "the game in " + pluginInUse; };
    try {
        return launch(options);
    } catch (const std::exception& e) {
        return fail(exitFailure, culprit() + " failed: " + e.what());
    } catch (...) {
        return fail(exitFailure, culprit() + " failed: it threw something that is not an exception");
    }
}
