// The launcher as players meet it: title screen, games with pause and the quit question,
// game over with the high-score table and play again, and F12 snapshots.
#include "playSession.h"

#include "allegroSession.h"
#include "frameDigest.h"
#include "hostSignals.h"
#include "optionEditor.h"
#include "playerSnapshot.h"
#include "pointerArrow.h"
#include "programExit.h"
#include "screenFocus.h"
#include "sessionStatus.h"
#include "tableReplay.h"
#include "uiStyle.h"
#include "updatePacer.h"

namespace {

const int maxCatchUp = 5;
const programExit host("gamehost");

std::string text(const char* s) { return s ? s : ""; }

}  // namespace

const char* playSession::stageName(stage s) {
    // In the order of the stages.
    static const char* const names[] = {"title", "scores", "howto", "running", "paused", "question", "over", "controls"};
    return names[static_cast<int>(s)];
}

playSession::~playSession() {
    backdrop.stop();
    player.reset();
    if (buffer) destroy_bitmap(buffer);
}

void playSession::newTitle() {
    attract.restart();
    title.reset(new titleScreen({card}));
    title->message = launcherMute::titleLine(how.noSoundDevice, mute.muted());
    title->keepPointer = comfort.keepPointer();
    title->reduceFlashing = comfort.reduceFlashing();
}

// Back to the title, with the demo behind it.
void playSession::toTitle() {
    backdrop.start();
    newTitle();
    now = stage::title;
}

// The choices on the title screen are the ones the player means next time too; a --set
// choice left as it was stays this run's only.
void playSession::rememberChoices() {
    if (!how.settings) return;
    how.settings->remember(gameName, card.options, how.runOnly);
    how.settings->setScale(how.scale);
    saveSettings();
}

bool playSession::startGame() {
    // One game at a time: the demo goes before the player's game is made.
    backdrop.stop();
    if (!player->start(card.options)) {
        host.say(player->error);
        return false;
    }
    note.show(player->recordingProblem);
    window.forgetFocus();
    now = stage::playing;
    return true;
}

// The game in play ends (its recording is kept) and a new one waits for the title or play
// again.
void playSession::endGame() {
    over.leave();
    player->end(std::time(nullptr));
    note.show(player->recordingProblem);
}

// The chosen entry's recording, watched in the window; the table shows again after it.
void playSession::watchChosen() {
    std::string file = scores.chosenFile();
    if (file.empty()) {
        note.show(scores.warning);
        return;
    }
    backdrop.stop();
    tableReplay watcher({how.library, how.clock, how.mouse, "", how.pluginPath, gameName, card.version, card.options},
                        how.statusFile, comfort.reduceFlashing());
    watcher.play(file, window.scale());
    note.show(watcher.problem);
    if (watcher.closed()) leaving = true;
    // The replay had the window's callbacks and keys to itself.
    window.takeOver();
    clear_keybuf();
    input.watch();
    backdrop.start();
}

void playSession::pause(stage to) {
    if (now == stage::playing) player->hosted()->pause();
    pausing.reset();
    asking.reset();
    now = to;
}

void playSession::handle(const uiEvent& event) {
    if (event.isKey(KEY_F12)) {
        note.show(playerSnapshot::take(buffer, gameName));
        return;
    }
    if (event.isKey(KEY_F11)) {
        if (!window.pressF11(gameName + " " + card.version, note)) giveUp();
        return;
    }
    // M is the launcher's everywhere but in a name being typed.
    if (event.isKey(KEY_M) && !(now == stage::over && over.typing())) {
        mute.toggle(note);
        if (title) title->message = launcherMute::titleLine(how.noSoundDevice, mute.muted());
        return;
    }
    uiAction action = uiAction::none;
    switch (now) {
        case stage::title:
            // On the demo or the table, a key or a click only brings the title back.
            if (!attract.touched()) return;
            action = title->handle(event);
            if (action == uiAction::play) {
                rememberChoices();
                if (!startGame()) giveUp();
            } else if (action == uiAction::scores) {
                if (!scores.open(gameName)) note.show(scores.warning);
                now = stage::scores;
            } else if (action == uiAction::howTo) {
                now = stage::howTo;
            } else if (action == uiAction::controls && controls) {
                controls->open();
                now = stage::controls;
            } else if (action == uiAction::quit) {
                rememberChoices();
                leaving = true;
            } else if (action == uiAction::launcherChoice) {
                note.show(comfort.choose(title->keepPointer, title->reduceFlashing));
            }
            break;
        case stage::howTo:
            if (howTo.handle(event) == uiAction::title) now = stage::title;
            break;
        case stage::controls:
            if (controls->handle(event) == uiAction::title) now = stage::title;
            break;
        case stage::scores:
            action = scores.handle(event);
            if (action == uiAction::title) {
                scores.close();
                now = stage::title;
            } else if (action == uiAction::watch) {
                watchChosen();
            }
            break;
        case stage::playing:
            if (event.isKey(KEY_P))
                pause(stage::paused);
            else if (event.isKey(KEY_ESC))
                pause(stage::question);
            break;
        case stage::paused:
            action = pausing.handle(event);
            if (action == uiAction::resume)
                resumeGame();
            else if (action == uiAction::quit)
                now = stage::question;
            break;
        case stage::question:
            action = asking.handle(event);
            if (action == uiAction::resume) {
                resumeGame();
            } else if (action == uiAction::quit) {
                endGame();
                toTitle();
            }
            break;
        case stage::over:
            action = over.handle(event);
            if (action == uiAction::playAgain || action == uiAction::title) {
                endGame();
                if (action != uiAction::playAgain)
                    toTitle();
                else if (!startGame())
                    giveUp();
            }
            break;
    }
}

void playSession::draw() {
    // With the keys or a pad in use, the chosen button is lit, not the one under the mouse.
    inputDevice device = input.last();
    int mx = device == inputDevice::mouse ? input.x() : -1, my = device == inputDevice::mouse ? input.y() : -1;
    if (now == stage::title && attract.showing()) {
        attract.draw(buffer, backdrop);
    } else if (now == stage::title || now == stage::scores || now == stage::howTo || now == stage::controls) {
        backdrop.draw(buffer);
        uiStyle::dim(buffer);
        if (now == stage::title)
            title->draw(buffer, mx, my, device);
        else if (now == stage::howTo)
            howTo.draw(buffer, mx, my, device);
        else if (now == stage::controls)
            controls->draw(buffer, mx, my);
        else
            scores.draw(buffer, mx, my, device);
    } else {
        player->hosted()->draw(buffer);
        if (!how.statusFile.empty())
            picture = std::to_string(player->hosted()->updates()) + " " + frameDigest::text(buffer);
        if (now != stage::playing) uiStyle::dim(buffer);
        if (now == stage::paused) pausing.draw(buffer, mx, my, device);
        if (now == stage::question) asking.draw(buffer, mx, my, device);
        if (now == stage::over) over.draw(buffer, mx, my, device);
    }
    bool keepLeftOfHowTo = now == stage::title && !attract.showing() && card.howTo && title;
    note.draw(buffer, keepLeftOfHowTo ? title->howToButton().x - 4 : uiStyle::screenW);
    // The demo shows the game's own pointer, as it was played.
    if (now != stage::playing && !(now == stage::title && attract.showing()))
        pointerArrow::draw(buffer, input.x(), input.y());
    window.show(comfort.shown(buffer));
}

// The status file, for scripts.
void playSession::writeStatus() const {
    if (how.statusFile.empty()) return;
    hostedGame* hosted = player ? player->hosted() : nullptr;
    // In the order of sessionStatus::facts.
    sessionStatus::write(how.statusFile,
        {stageName(now), hosted ? hosted->updates() : 0, hosted ? hosted->currentScore() : 0, lastInput,
         window.scale(), window.fullScreen(), note.text(), how.noSoundDevice, mute.muted(),
         now == stage::title && title ? title->message : std::string(), hosted ? picture : std::string(),
         backdrop.status(), attract.status(),
         now == stage::scores ? scores.status() : now == stage::controls ? "controls " + controls->status() + "\n" : "",
         optionEditor(card.options).chosen(),
         screenFocus::of(stageName(now), {title.get(), &howTo, &scores, &pausing, &asking, &over}), input.last()});
}

// A choice that cannot be saved is said, once on the screen; the launcher goes on.
void playSession::saveSettings() {
    if (how.settings->save()) return;
    host.say(how.settings->error);
    note.show(how.settings->errorToShow());
}

int playSession::run() {
    IGame* first = how.library->game();
    buffer = create_bitmap(allegroSession::width, allegroSession::height);
    if (!buffer || !first) {
        host.say("cannot create the back buffer");
        return 1;
    }
    gameName = text(first->GetName());
    attract.setGame(gameName);
    card = {gameName, text(first->GetVersion()), text(first->GetAuthor()), text(first->GetDescription())};
    // The table belongs to the plug-in, not to one game: it outlives this one.
    card.options = first->GetOptions();
    player.reset(new playerGame({how.library, how.clock, how.mouse, how.pluginPath, how.seed}, gameName));
    const std::string iconFile = text(first->GetIconFile());
    // A game that cannot start ends the launcher here, with the game's reason, as a run
    // without the title does. The title reads pictures from the game's datafile, and
    // Allegro's loader trusts whatever it reads, so nothing is loaded before the game has
    // started once and so checked it.
    backdrop.prepare({how.library, how.clock, how.mouse, how.demoFile, how.pluginPath, gameName, card.version,
                      card.options});
    std::string refusal;
    if (!backdrop.open(first, how.firstSeed, refusal)) {
        host.say(refusal);
        return 1;
    }
    pictures.load(how.pluginPath, iconFile.c_str());
    card.icon = pictures.icon;
    card.emblem = pictures.emblem;
    card.howTo = howTo.loadPicturesWhenShown(how.pluginPath);
    newTitle();
    if (how.bindings) controls.reset(new controlsPage(*how.bindings, how.pointer));
    // A new player meets the page once, on the very first start.
    if (card.howTo && how.settings && !how.settings->sawHowTo()) {
        now = stage::howTo;
        how.settings->setSawHowTo();
        saveSettings();
    }
    note.show(how.warning);
    window.takeOver();
    clear_keybuf();
    // Presses are counted from here on, as they happen.
    input.watch();

    updatePacer pacer(maxCatchUp);
    while (!leaving && !window.closed() && !hostSignals::received()) {
        int due = pacer.waitForUpdates();

        if (window.lostFocus() && now == stage::playing) pause(stage::paused);
        mouseState state = input.take(now == stage::playing);
        // A binding changed on the Controls page is kept at once.
        if (now == stage::controls && controls->poll(how.pad, how.settings)) saveSettings();
        stage before = now;
        input.watch();
        for (const uiEvent& press : uiInput::keys()) {
            if (!input.acts(press)) continue;
            handle(press);
            if (leaving) break;
        }
        if (now != stage::playing && !leaving) {
            for (const uiEvent& click : input.clicks(state, before != now)) {
                if (now == stage::playing || leaving) break;
                handle(click);
            }
        }
        if (leaving) break;
        if (now == stage::title || now == stage::scores || now == stage::howTo || now == stage::controls)
            backdrop.step(due);
        if (now == stage::title) attract.advance(due);
        if (now == stage::playing) {
            for (int i = 0; i < due && now == stage::playing; ++i) {
                mouseState given = input.forGame(i, state, before != stage::playing);
                if (i == 0) lastInput = given;
                if (player->hosted()->update(given)) {
                    std::time_t ended = player->over(std::time(nullptr));
                    note.show(player->recordingProblem);
                    over.enter(gameName, player->hosted()->finalScore(), ended);
                    now = stage::over;
                }
            }
            input.leaveGame(state.buttons);
        }
        window.settle(due);
        comfort.holdPointer(now == stage::playing, window.fullScreen());
        draw();
        writeStatus();
    }
    comfort.releasePointer();
    window.release();
    backdrop.stop();
    player.reset();
    return status;
}
