// The launcher as players meet it: title screen, games with pause and the quit question,
// game over with the high-score table and play again, and F12 snapshots.
#include "playSession.h"

#include "allegroSession.h"
#include "frameDigest.h"
#include "gameLocation.h"
#include "hostSignals.h"
#include "optionEditor.h"
#include "outputPath.h"
#include "pausePanel.h"
#include "playerSnapshot.h"
#include "pointerArrow.h"
#include "programExit.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "uiStyle.h"
#include "updatePacer.h"

namespace {

const int maxCatchUp = 5;
const programExit host("gamehost");

std::string text(const char* s) { return s ? s : ""; }

}  // namespace

const char* playSession::stageName(stage s) {
    switch (s) {
        case stage::title: return "title";
        case stage::scores: return "scores";
        case stage::howTo: return "howto";
        case stage::playing: return "running";
        case stage::paused: return "paused";
        case stage::question: return "question";
        case stage::over: return "over";
    }
    return "?";
}

playSession::~playSession() {
    backdrop.stop();
    if (started && game) game->End();
    started = false;
    hosted.reset();
    if (buffer) destroy_bitmap(buffer);
}

void playSession::newTitle() {
    attract.restart();
    title.reset(new titleScreen({card}));
    title->message = launcherMute::titleLine(how.noSoundDevice, mute.muted());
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
    if (!how.settings->save()) {
        host.say(how.settings->error);
        note.show(how.settings->error);
    }
}

bool playSession::startGame() {
    chosen = optionEditor(card.options).chosen();
    // One game at a time: the demo goes before the player's game is made.
    backdrop.stop();
    game = how.library->createGame(how.seed + gamesStarted++);
    if (!game) {
        host.say(how.library->error);
        return false;
    }
    optionEditor editor(game->GetOptions());
    for (const auto& choice : chosen) editor.choose(choice.first, choice.second);
    game->SetFolder(how.pluginPath.c_str());
    allegro_error[0] = '\0';
    if (!game->Start()) {
        host.say(gameLocation::startRefusal(text(game->GetName()), allegro_error));
        return false;
    }
    started = true;
    hosted.reset(new hostedGame(*game, *how.clock, *how.mouse));
    window.forgetFocus();
    now = stage::playing;
    return true;
}

// The game in play ends and a new one waits, not started, for the title or play again.
void playSession::endGame() {
    over.leave();
    if (started) game->End();
    started = false;
    hosted.reset();
    game = nullptr;
    how.library->destroyGame();
}

void playSession::resumeGame() {
    hosted->resume();
    now = stage::playing;
}

// Something the launcher cannot go on without failed (and said so).
void playSession::giveUp() {
    status = 1;
    leaving = true;
}

void playSession::pause(stage to) {
    if (now == stage::playing) hosted->pause();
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
                listed.reset(new scoreTable(scoreTable::defaultPath(gameName)));
                if (!listed->load()) note.show(listed->warning);
                now = stage::scores;
            } else if (action == uiAction::howTo) {
                now = stage::howTo;
            } else if (action == uiAction::quit) {
                rememberChoices();
                leaving = true;
            }
            break;
        case stage::howTo:
            if (howTo.handle(event) == uiAction::title) now = stage::title;
            break;
        case stage::scores:
            if (scoreView(gameName, listed->entries()).handle(event) == uiAction::title) {
                listed.reset();
                now = stage::title;
            }
            break;
        case stage::playing:
            if (event.isKey(KEY_P))
                pause(stage::paused);
            else if (event.isKey(KEY_ESC))
                pause(stage::question);
            break;
        case stage::paused:
            action = pausePanel().handle(event);
            if (action == uiAction::resume)
                resumeGame();
            else if (action == uiAction::quit)
                now = stage::question;
            break;
        case stage::question:
            action = quitQuestion().handle(event);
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
    if (now == stage::title && attract.showing()) {
        attract.draw(buffer, backdrop);
    } else if (now == stage::title || now == stage::scores || now == stage::howTo) {
        backdrop.draw(buffer);
        uiStyle::dim(buffer);
        if (now == stage::title)
            title->draw(buffer, mouseX, mouseY);
        else if (now == stage::howTo)
            howTo.draw(buffer, mouseX, mouseY);
        else
            scoreView(gameName, listed->entries()).draw(buffer, mouseX, mouseY);
    } else {
        hosted->draw(buffer);
        if (!how.statusFile.empty()) picture = std::to_string(hosted->updates()) + " " + frameDigest::text(buffer);
        if (now != stage::playing) uiStyle::dim(buffer);
        if (now == stage::paused) pausePanel().draw(buffer);
        if (now == stage::question) quitQuestion().draw(buffer, mouseX, mouseY);
        if (now == stage::over) over.draw(buffer, mouseX, mouseY);
    }
    note.draw(buffer);
    // The demo shows the game's own pointer, as it was played.
    if (now != stage::playing && !(now == stage::title && attract.showing()))
        pointerArrow::draw(buffer, mouseX, mouseY);
    window.show(buffer);
}

// One small file, replaced whole, so a script never reads half of it.
void playSession::writeStatus() const {
    if (how.statusFile.empty()) return;
    std::string out = std::string("state ") + stageName(now) + "\n";
    out += "updates " + std::to_string(hosted ? hosted->updates() : 0) + "\n";
    out += "score " + std::to_string(hosted ? hosted->currentScore() : 0) + "\n";
    out += "mouse " + std::to_string(lastInput.x) + " " + std::to_string(lastInput.y) + " " +
           std::to_string(lastInput.buttons) + "\n";
    out += "scale " + std::to_string(window.scale()) + "\n";
    out += std::string("screen ") + (window.fullScreen() ? "full" : "window") + "\n";
    out += "note " + note.text() + "\n";
    out += std::string("sound ") + (how.noSoundDevice ? "none" : "device") + (mute.muted() ? " muted" : "") + "\n";
    out += "title " + (now == stage::title && title ? title->message : std::string()) + "\n";
    out += "picture " + (hosted && !picture.empty() ? picture : std::string("none")) + "\n";
    out += "demo " + backdrop.status() + "\n";
    out += std::string("attract ") + attract.status() + "\n";
    for (const auto& choice : optionEditor(card.options).chosen())
            out += "option " + choice.first + " " + choice.second + "\n";
    std::string ignored;
    outputPath::write(how.statusFile, out, ignored);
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
    const std::string iconFile = text(first->GetIconFile());
    // The game checks its own datafile as it starts. The title reads pictures from that
    // datafile too, and Allegro's loader trusts whatever it reads, so nothing is loaded
    // before the game has started once and so accepted it: a game that cannot start ends
    // the launcher here, with the game's reason, as a run without the title does.
    first->SetFolder(how.pluginPath.c_str());
    allegro_error[0] = '\0';
    if (!first->Start()) {
        host.say(gameLocation::startRefusal(gameName, allegro_error));
        return 1;
    }
    first->End();
    how.library->destroyGame();
    game = nullptr;
    pictures.load(how.pluginPath, iconFile.c_str());
    card.icon = pictures.icon;
    card.emblem = pictures.emblem;
    card.howTo = howTo.load(how.pluginPath);
    // The demo game is a second game of the same plug-in, under the player's choices.
    backdrop.prepare({how.library, how.clock, how.mouse, how.demoFile, how.pluginPath, gameName, card.version,
                      card.options});
    backdrop.start();
    newTitle();
    // A new player meets the page once, on the very first start.
    if (card.howTo && how.settings && !how.settings->sawHowTo()) {
        now = stage::howTo;
        how.settings->setSawHowTo();
        if (!how.settings->save()) host.say(how.settings->error);
    }
    if (!how.warning.empty()) note.show(how.warning);
    window.takeOver();
    clear_keybuf();

    updatePacer pacer(maxCatchUp);
    while (!leaving && !window.closed() && !hostSignals::received()) {
        int due = pacer.waitForUpdates();

        if (window.lostFocus() && now == stage::playing) pause(stage::paused);
        mouseState state = how.mouse->takeLive();
        mouseX = state.x;
        mouseY = state.y;
        stage before = now;
        presses.forgetReleased();
        for (const uiEvent& press : uiInput::keys()) {
            if (!presses.acts(press)) continue;
            handle(press);
            if (leaving) break;
        }
        if (now != stage::playing && !leaving) {
            // A button already down when a screen opens does not click on it.
            if (before != now) input.reset(state.buttons);
            for (const uiEvent& click : input.clicks(state.x, state.y, state.buttons)) {
                if (now == stage::playing || leaving) break;
                handle(click);
            }
        }
        if (leaving) break;
        if (now == stage::title || now == stage::scores || now == stage::howTo) backdrop.step(due);
        if (now == stage::title) attract.advance(due);
        if (now == stage::playing) {
            // A button that went down on a launcher screen (the click that resumed a pause,
            // or pressed Play) is the launcher's: the game never sees it, until it is let go.
            if (before != stage::playing) launcherButtons = state.buttons;
            for (int i = 0; i < due && now == stage::playing; ++i) {
                mouseState given = i == 0 ? state : how.mouse->takeLive();
                launcherButtons &= given.buttons;
                given.buttons &= ~launcherButtons;
                if (i == 0) lastInput = given;
                if (hosted->update(given)) {
                    over.enter(gameName, hosted->finalScore());
                    now = stage::over;
                }
            }
            input.reset(state.buttons);
        }
        window.settle(due);
        draw();
        writeStatus();
    }
    window.release();
    backdrop.stop();
    if (started && game) game->End();
    started = false;
    hosted.reset();
    return status;
}
