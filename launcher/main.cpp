// gamehost: loads a game plug-in, applies the player's option choices and runs it in a window
// or with no display; records games and plays recordings back. This file only wires: each
// start-up step is a function below or an object of its own.
#include <allegro.h>
#include <cstdio>
#include <ctime>
#include <string>

#include "IGame.h"
#include "allegroSession.h"
#include "controlBindings.h"
#include "controlPointer.h"
#include "frameLoop.h"
#include "gameChoices.h"
#include "gameLocation.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "hostSignals.h"
#include "hostedGame.h"
#include "launchFiles.h"
#include "launchOptions.h"
#include "launchPlan.h"
#include "launcherSettings.h"
#include "pathTools.h"
#include "playSession.h"
#include "pluginLibrary.h"
#include "programExit.h"
#include "programVersion.h"
#include "replayOutcome.h"
#include "replayReader.h"
#include "replayWriter.h"
#include "runRecordings.h"
#include "scoreTraceWriter.h"
#include "gameRecorder.h"
#include "gameRecordings.h"
#include "snapshotSeries.h"
#include "videoRun.h"
#include "windowIcon.h"

namespace {

const programExit host("gamehost");

// The plug-in in use, for the message when it throws.
std::string pluginInUse;

std::string text(const char* s) { return s ? s : ""; }

std::string titleOf(IGame& game) {
    std::string title = game.GetName() ? game.GetName() : "game";
    const char* version = game.GetVersion();
    if (version && *version) title += std::string(" ") + version;
    return title;
}

// The things a run holds while its game is alive. Declared in this order so that, however
// the run ends, the game is deleted and its library unloaded while the host's clock and
// mouse are still Allegro's drivers, and all of that before Allegro shuts down. The window
// takes its icon when it is made, so the icon comes first.
struct hostParts {
    windowIcon icon;
    allegroSession allegro;
    updateClock clock;
    hostMouse mouse;
    gamepad pad;
    controlBindings bindings;
    controlPointer pointer{mouse, bindings, &pad};
    pluginLibrary library;
};

// No display: choices the game does not have make a bad command line whatever else is
// wrong, so they are checked on a game made without one before the missing display is said.
int noDisplay(hostParts& parts, const launchPlan& plan, const launchOptions& options) {
    std::string noWindow = parts.allegro.error;
    if (plan.display != allegroSession::kind::headless && !options.choices.empty() &&
        parts.allegro.start(allegroSession::kind::headless, 1) && parts.clock.install() &&
        parts.mouse.install(false, 1)) {
        if (IGame* unseen = parts.library.createGame(0)) {
            // Named as on the command line: by caption, never "#N".
            std::string problem;
            if (!options.choicesByCaption(unseen->GetOptions(), problem)) return host.fail(programExit::usage, problem);
            gameChoices check(unseen->GetOptions());
            if (!check.set(options.choices)) return host.fail(check.failStatus, check.problem);
        }
    }
    return host.fail(programExit::failure, noWindow);
}

// --options and --scores: a listing instead of a game.
int list(IGame& game, const gameChoices& choices, const launchOptions& options) {
    if (options.listOptions) {
        choices.list(stdout, titleOf(game));
        return 0;
    }
    std::string warning;
    gameRecordings::listScores(stdout, titleOf(game), text(game.GetName()), warning);
    if (!warning.empty()) host.say(warning);
    return 0;
}

// Reads the recording to replay, and says what is wrong with it.
bool readRecording(replayReader& replay, const std::string& file, const launchOptions& options) {
    std::string problem, notes;
    bool read = runRecordings::read(replay, file, options.replayAnyway, problem, notes);
    for (std::string::size_type at = 0, end; (end = notes.find('\n', at)) != std::string::npos; at = end + 1)
        host.say(notes.substr(at, end - at));
    if (!read) host.fail(programExit::failure, problem);
    return read;
}

// The title screen and game after game, until the player quits.
int playForPlayer(hostParts& parts, launcherSettings& settings, const launchFiles& files,
                  const launchOptions& options, const std::string& pluginPath, int windowScale,
                  const std::string& warning, unsigned seed, unsigned firstSeed) {
    playSession::setup setup;
    setup.library = &parts.library;
    setup.allegro = &parts.allegro;
    setup.clock = &parts.clock;
    setup.mouse = &parts.mouse;
    setup.pointer = &parts.pointer;
    setup.bindings = &parts.bindings;
    setup.pad = &parts.pad;
    setup.settings = settings.path().empty() ? nullptr : &settings;
    setup.pluginPath = pluginPath;
    setup.runOnly = options.choices;
    setup.scale = windowScale;
    setup.statusFile = files.statusFile;
    setup.warning = warning;
    setup.seed = seed;
    setup.firstSeed = firstSeed;
    setup.noSoundDevice = parts.allegro.noSoundDevice();
    // A game without a demo gets a plain backdrop.
    setup.demoFile = runRecordings::shippedDemo(pluginPath);
    playSession session(setup);
    int ended = session.run();
    return hostSignals::received() ? hostSignals::exitStatus() : ended;
}

// One game for a script, a test or a recording: recorded, replayed or played headless, with
// the final score said and a replay's end checked against its recording's.
int playOneGame(hostParts& parts, IGame& game, const gameChoices& choices, const launchFiles& files,
                const launchOptions& options, replayReader& replay, snapshotSeries& snapshots,
                const std::string& pluginPath, unsigned seed) {
    game.SetFolder(pluginPath.c_str());
    // Driver probing may have left a message behind; only the game's own reason counts here.
    allegro_error[0] = '\0';
    if (!game.Start())
        return host.fail(programExit::failure, gameLocation::startRefusal(text(game.GetName()), allegro_error));

    replayWriter recording;
    if (!files.record.empty()) {
        if (!recording.open(files.record, runRecordings::headerOf(game, seed, choices.chosen()), true,
                            options.overwrite ? replayWriter::replaceExisting : replayWriter::keepExisting))
            return host.fail(programExit::failure, recording.error);
    }

    hostedGame hosted(game, parts.clock, parts.mouse);
    if (recording.isOpen()) hosted.record(&recording);
    frameLoop::plan plan;
    plan.frameLimit = options.frameLimit;
    plan.snapshots = files.snapshots.empty() ? nullptr : &snapshots;
    plan.windowed = parts.allegro.windowed();
    plan.realTime = parts.allegro.windowed();
    plan.drawAll = parts.allegro.windowed() || options.drawAll;
    plan.liveMouse = parts.mouse.live() ? &parts.mouse : nullptr;
    plan.pointer = parts.mouse.live() ? &parts.pointer : nullptr;
    plan.replay = files.replay.empty() ? nullptr : &replay;
    plan.replayFile = files.replay, plan.plugin = pluginPath;
    plan.replayAnyway = options.replayAnyway;
    // The replay viewer's fast pass: the score after every update goes down its pipe.
    scoreTraceWriter trace(options.scoreTrace);
    if (options.scoreTrace >= 0) plan.traceOut = &trace;
    plan.statusFile = files.statusFile;
    plan.scale = parts.allegro.scale();
    // Watched in a window, a high score's recording stays on its last frame, the game-over
    // panel over it, until Esc, as it does when watched from the table.
    plan.holdLastFrame = options.watch > 0 && parts.allegro.windowed();
    // The player's choice applies to what any window shows, a replay's too.
    plan.reduceFlashing = plan.windowed && launcherSettings::reduceFlashingAt(launcherSettings::defaultPath());
    // A seek back makes the game anew; not while recording, which would not be the game seen.
    gameRemake remake(parts.library, replay.header, pluginPath);
    if (plan.replay && plan.windowed && !recording.isOpen()) plan.remake = &remake;
    // Play from here: the game goes on under the player's controls, recorded with the
    // player's games; not while recording already.
    gameRecorder takenOver(text(game.GetName()));
    if (plan.remake && plan.liveMouse)
        plan.takeOver = [&](hostedGame& played, replayReader& old, long long at) {
            if (takenOver.beginFrom(played, *parts.library.game(), old, at)) return true;
            host.say(takenOver.error);
            return false;
        };
    frameLoop loop(hosted, plan);
    if (!loop.prepare()) return host.fail(programExit::failure, loop.error);
    loop.run();
    trace.finish();
    if (loop.gameLost()) return host.fail(programExit::failure, loop.error);
    int score = hosted.currentScore();
    if (loop.takenOverAt() >= 0) {
        std::time_t ended = std::time(nullptr);
        std::string kept = takenOver.end(hosted.updates(), score, ended);
        host.say(takenOver.error.empty() ? "the game played on from the replay is kept as " + kept : takenOver.error);
    }
    // The game in play now: a seek back may have made another.
    parts.library.game()->End();

    // Files first, printing last: whoever reads the score may stop reading at any time, and
    // the recording and the picture are the work asked for.
    int status = 0;
    if (recording.isOpen() && !recording.finish(hosted.updates(), score))
        status = host.fail(programExit::failure, recording.error);
    bool pictureSaved = files.screenshot.empty() || loop.saveScreenshot(files.screenshot);
    if (!files.record.empty() || !files.replay.empty() || options.headless) {
        std::printf("final score: %d\n", score);
        host.flush();
    }
    if (loop.replayFinished()) {
        std::string astray = replayOutcome::astray(replay, files.replay, hosted.updates(), score);
        if (!astray.empty()) status = host.fail(programExit::failure, astray);
    }
    if (!pictureSaved) return host.fail(programExit::failure, loop.error);
    // Stopped by a signal: the recording is finished all the same, and the shell hears why.
    if (hostSignals::received() && status == 0) return hostSignals::exitStatus();
    return status;
}

int launch(const launchOptions& options) {
    gameLocation location;
    if (!location.resolve(options.gamePath)) return host.fail(programExit::failure, location.error);
    pluginInUse = location.pluginPath;
    launchFiles files;
    if (!files.place(options)) return host.fail(files.failStatus, files.problem);

    // A bad recording is refused before anything else starts.
    replayReader replay;
    if (!files.replay.empty() && !readRecording(replay, files.replay, options)) return programExit::failure;

    // Listening starts before the window opens: whoever sees the window may signal at once.
    snapshotSeries snapshots(files.snapshots);
    if (!files.snapshots.empty() && !snapshots.listen()) return host.fail(programExit::failure, snapshots.error);

    // A game's icon is named after its folder, games/x/x.bmp.
    hostParts parts;
    std::string gameFolder = pathTools::parentOf(location.companionPath);
    // A game without an icon has Allegro's; one whose icon is there but no icon is told why.
    std::string iconFile = gameFolder + "/" + pathTools::lastPart(gameFolder) + ".bmp";
    if (!parts.icon.install(iconFile) && pathTools::exists(iconFile)) host.say(parts.icon.error + "; no window icon");
    if (!parts.library.open(location.pluginPath)) return host.fail(programExit::failure, parts.library.error);
    if (chdir(location.dataRoot.c_str()) != 0)
        return host.fail(programExit::failure, "cannot enter the game's data folder " + location.dataRoot);

    launchPlan plan(options, files);
    if (!parts.allegro.start(plan.display, plan.scale)) return noDisplay(parts, plan, options);
    hostSignals::install();
    launcherSettings settings(launcherSettings::defaultPath());
    std::string settingsWarning;
    if (plan.remembered && !settings.path().empty() && !settings.load()) {
        settingsWarning = settings.warning;
        host.say(settings.warning);
    }
    int windowScale = plan.openAsRemembered(parts.allegro, settings, options);
    if (windowScale == 0) return host.fail(programExit::failure, parts.allegro.error);
    // Game time and input are the host's from before the game exists: it registers its
    // clock as it is made.
    if (!parts.clock.install()) return host.fail(programExit::failure, "cannot install the host's clock");
    if (!parts.mouse.install(plan.display != allegroSession::kind::headless, parts.allegro.scale()))
        return host.fail(programExit::failure, "cannot take over the mouse");
    // The keys and a pad move the player's pointer too; a recording or a bot has no player.
    if (parts.mouse.live()) {
        if (plan.remembered && !settings.path().empty() && !parts.bindings.read(settings)) host.say(parts.bindings.warning);
        std::string padNote;
        if (!parts.pad.open(padNote) && !padNote.empty()) host.say(padNote);
    }

    if (options.watch > 0) {
        std::string problem, warning;
        files.replay = runRecordings::watched(parts.library, options.watch, problem, warning);
        if (!warning.empty()) host.say(warning);
        if (files.replay.empty()) return host.fail(programExit::failure, problem);
        if (!readRecording(replay, files.replay, options)) return programExit::failure;
    }
    parts.allegro.sayNoSoundDevice();  // only once nothing checked can refuse the run
    unsigned seed = plan.seed(files.replay.empty() ? nullptr : &replay.header, std::time(nullptr));
    unsigned firstSeed = plan.forPlay ? runRecordings::titleSeed(runRecordings::shippedDemo(location.companionPath), seed) : seed;
    IGame* game = parts.library.createGame(firstSeed);
    if (!game) return host.fail(programExit::failure, parts.library.error);
    if (parts.allegro.windowed()) set_window_title(titleOf(*game).c_str());

    std::string name = text(game->GetName());
    if (!files.replay.empty() && !replay.checkGame(name, text(game->GetVersion())))
        return host.fail(programExit::failure, replay.error);
    gameChoices choices(game->GetOptions());
    bool chosen = choices.apply(files.replay.empty() ? nullptr : &replay.header, files.replay,
                                plan.remembered ? &settings : nullptr, name, options);
    for (const std::string& warning : choices.warnings) host.say(warning);
    if (!choices.warnings.empty() && settingsWarning.empty()) settingsWarning = choices.warnings.front();
    if (!chosen) return host.fail(choices.failStatus, choices.problem);
    if (options.listOptions || options.listScores) return list(*game, choices, options);
    if (!files.video.empty()) return videoRun::make(files, options, *game, parts.clock, parts.mouse, replay, pluginInUse);
    if (plan.forPlay)
        return playForPlayer(parts, settings, files, options, location.companionPath, windowScale, settingsWarning,
                             seed, firstSeed);
    return playOneGame(parts, *game, choices, files, options, replay, snapshots, location.companionPath, seed);
}

int run(int argc, char** argv) {
    launchOptions options;
    if (!options.parse(argc, argv)) return host.fail(programExit::usage, options.error + " (see gamehost --help)");
    if (options.help || options.version) {
        std::fputs((options.help ? launchOptions::usage() : programVersion::text(options.calledAs)).c_str(), stdout);
        if (options.help) std::fputs(controlBindings::summaryFor(launcherSettings::defaultPath()).c_str(), stdout);
        return 0;
    }
    // A plug-in is someone else's code, called from everywhere in the launcher. Whatever it
    // throws ends the run here, after everything on the way (the game, its library, Allegro)
    // has been taken down in order, with one line instead of std::terminate.
    auto culprit = [] { return pluginInUse.empty() ? std::string("the launcher") : "the game in " + pluginInUse; };
    try {
        return launch(options);
    } catch (const std::exception& e) {
        return host.fail(programExit::failure, culprit() + " failed: " + e.what());
    } catch (...) {
        return host.fail(programExit::failure, culprit() + " failed: it threw something that is not an exception");
    }
}

}  // namespace

// A run whose printing was lost ends in failure however it went: a listing, --help or a
// final score that never arrived is no answer.
int main(int argc, char** argv) {
    programExit::holdStandardStreams();
    return host.finish(run(argc, argv));
}
