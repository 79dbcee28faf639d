// The launcher as players meet it: title screen, games with pause and the quit question,
// game over with the high-score table and play again, and F12 snapshots.
#include "playSession.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "allegroSession.h"
#include "frameDigest.h"
#include "gameLocation.h"
#include "hostSignals.h"
#include "optionEditor.h"
#include "outputPath.h"
#include "pausePanel.h"
#include "pathTools.h"
#include "pictureFile.h"
#include "quitQuestion.h"
#include "scoreView.h"
#include "snapshotPlace.h"
#include "uiStyle.h"
#include "updatePacer.h"

namespace {

const int maxCatchUp = 5;

// Allegro calls these from its own threads.
std::atomic<bool> closePressed{false};
std::atomic<bool> focusLost{false};

void closeButton() { closePressed.store(true); }
void switchedOut() { focusLost.store(true); }


std::string text(const char* s) { return s ? s : ""; }

// The pointer on the launcher's own screens: the game draws its own while it plays.
void drawPointer(BITMAP* target, int x, int y) {
    if (x < 0 || y < 0) return;
    int white = uiStyle::white(target), black = uiStyle::black(target);
    const int arrow[][2] = {{0, 0}, {0, 12}, {3, 9}, {6, 14}, {8, 13}, {5, 8}, {9, 8}};
    int points[14];
    for (int i = 0; i < 7; ++i) {
        points[2 * i] = x + arrow[i][0];
        points[2 * i + 1] = y + arrow[i][1];
    }
    polygon(target, 7, points, white);
    for (int i = 0; i < 7; ++i) {
        int j = (i + 1) % 7;
        line(target, points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], black);
    }
}

}  // namespace

const char* playSession::stageName(stage s) {
    switch (s) {
        case stage::title: return "title";
        case stage::scores: return "scores";
        case stage::playing: return "running";
        case stage::paused: return "paused";
        case stage::question: return "question";
        case stage::over: return "over";
    }
    return "?";
}

playSession::~playSession() {
    stopDemo();
    if (started && game) game->End();
    started = false;
    hosted.reset();
    if (buffer) destroy_bitmap(buffer);
}

void playSession::newTitle() { title.reset(new titleScreen({card})); }

// The demo plays behind the title; without one the title has a plain backdrop, said once.
void playSession::startDemo() {
    if (!demo || demo->start()) return;
    std::fprintf(stderr, "gamehost: no attract demo: %s\n", demo->error.c_str());
    demo.reset();
}

// One game at a time: the demo goes before the player's game is made.
void playSession::stopDemo() {
    if (demo) demo->stop();
}

// The choices on the title screen are the ones the player means next time too; a --set
// choice left as it was stays this run's only.
void playSession::rememberChoices() {
    if (!how.settings) return;
    how.settings->remember(gameName, card.options, how.runOnly);
    how.settings->setScale(how.scale);
    if (!how.settings->save()) {
        std::fprintf(stderr, "gamehost: %s\n", how.settings->error.c_str());
        note.show(how.settings->error);
    }
}

bool playSession::startGame() {
    chosen = optionEditor(card.options).chosen();
    stopDemo();
    game = how.library->createGame(how.seed + gamesStarted++);
    if (!game) {
        std::fprintf(stderr, "gamehost: %s\n", how.library->error.c_str());
        return false;
    }
    optionEditor editor(game->GetOptions());
    for (const auto& choice : chosen) editor.choose(choice.first, choice.second);
    game->SetFolder(how.pluginPath.c_str());
    allegro_error[0] = '\0';
    if (!game->Start()) {
        std::fprintf(stderr, "gamehost: %s\n",
                     gameLocation::startRefusal(text(game->GetName()), allegro_error).c_str());
        return false;
    }
    started = true;
    hosted.reset(new hostedGame(*game, *how.clock, *how.mouse));
    focusLost.store(false);
    now = stage::playing;
    return true;
}

// The game in play ends and a new one waits, not started, for the title or play again.
void playSession::endGame() {
    leaveOver();
    if (started) game->End();
    started = false;
    hosted.reset();
    game = nullptr;
    how.library->destroyGame();
}

void playSession::enterOver() {
    int score = hosted->finalScore();
    scores.reset(new scoreTable(scoreTable::defaultPath(gameName)));
    if (!scores->load()) {
        std::fprintf(stderr, "gamehost: %s\n", scores->warning.c_str());
        note.show(scores->warning);
    }
    overPanel.reset(new gameOverPanel(score, scores->entries()));
    if (scores->qualifies(score)) {
        int place = 0;
        for (const scoreEntry& e : scores->entries())
            if (e.score >= score) ++place;
        overPanel->setAsking(true);
        naming.reset(new nameEntry(place, how.settings ? how.settings->playerName() : std::string()));
    }
    now = stage::over;
}

void playSession::leaveOver() {
    naming.reset();
    overPanel.reset();
    scores.reset();
}

void playSession::pause(stage to) {
    if (now == stage::playing) hosted->pause();
    now = to;
}

void playSession::handle(const uiEvent& event) {
    if (event.isKey(KEY_F12)) {
        snapshot();
        return;
    }
    if (event.isKey(KEY_F11)) {
        // Switching forgets the keys held in the old window, and the new one is told of the
        // F11 still down as of a fresh press: that press must not switch back.
        if (sinceF11 >= switchSettling) toggleFullScreen();
        sinceF11 = 0;
        return;
    }
    uiAction action = uiAction::none;
    switch (now) {
        case stage::title:
            action = title->handle(event);
            if (action == uiAction::play) {
                rememberChoices();
                if (!startGame()) {
                    status = 1;
                    leaving = true;
                }
            } else if (action == uiAction::scores) {
                scores.reset(new scoreTable(scoreTable::defaultPath(gameName)));
                if (!scores->load()) note.show(scores->warning);
                now = stage::scores;
            } else if (action == uiAction::quit) {
                rememberChoices();
                leaving = true;
            }
            break;
        case stage::scores:
            if (scoreView(gameName, scores->entries()).handle(event) == uiAction::title) {
                scores.reset();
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
            if (action == uiAction::resume) {
                hosted->resume();
                now = stage::playing;
            } else if (action == uiAction::quit) {
                now = stage::question;
            }
            break;
        case stage::question:
            action = quitQuestion().handle(event);
            if (action == uiAction::resume) {
                hosted->resume();
                now = stage::playing;
            } else if (action == uiAction::quit) {
                endGame();
                startDemo();
                newTitle();
                now = stage::title;
            }
            break;
        case stage::over:
            if (naming) {
                action = naming->handle(event);
                if (action == uiAction::keep) {
                    scores->insert(hosted->finalScore(), naming->text());
                    bool saved = scores->save();
                    // Saving merges what other launchers saved meanwhile, which can move the entry.
                    overPanel->setPlace(scores->lastPlace());
                    if (!saved) {
                        std::fprintf(stderr, "gamehost: %s\n", scores->error.c_str());
                        note.show(scores->error);
                        overPanel->setSaveProblem(scores->error);
                    }
                    if (how.settings) {
                        how.settings->setPlayerName(naming->text());
                        if (!how.settings->save()) note.show(how.settings->error);
                    }
                }
                if (action == uiAction::keep || action == uiAction::skip) {
                    naming.reset();
                    overPanel->setAsking(false);
                }
                break;
            }
            action = overPanel->handle(event);
            if (action == uiAction::playAgain || action == uiAction::title) {
                endGame();
                if (action == uiAction::playAgain) {
                    if (!startGame()) {
                        status = 1;
                        leaving = true;
                    }
                } else {
                    startDemo();
                    newTitle();
                    now = stage::title;
                }
            }
            break;
    }
}

void playSession::draw() {
    if (now == stage::title || now == stage::scores) {
        if (demo && demo->running())
            demo->draw(buffer);
        else
            clear_to_color(buffer, uiStyle::rgb(buffer, 0, 0, 24));
        uiStyle::dim(buffer);
        if (now == stage::title)
            title->draw(buffer, mouseX, mouseY);
        else
            scoreView(gameName, scores->entries()).draw(buffer, mouseX, mouseY);
    } else {
        hosted->draw(buffer);
        if (!how.statusFile.empty()) picture = std::to_string(hosted->updates()) + " " + frameDigest::text(buffer);
        if (now != stage::playing) uiStyle::dim(buffer);
        if (now == stage::paused) pausePanel().draw(buffer);
        if (now == stage::question) quitQuestion().draw(buffer, mouseX, mouseY);
        if (now == stage::over) {
            overPanel->draw(buffer, mouseX, mouseY);
            if (naming) naming->draw(buffer, mouseX, mouseY);
        }
    }
    note.draw(buffer);
    if (now != stage::playing) drawPointer(buffer, mouseX, mouseY);
    if (!screen) return;
    const int shown = how.allegro ? how.allegro->scale() : how.scale;
    if (shown > 1)
        stretch_blit(buffer, screen, 0, 0, buffer->w, buffer->h, 0, 0, buffer->w * shown, buffer->h * shown);
    else
        blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
}

// F12: the frame as it is now, into the player's pictures folder.
void playSession::snapshot() {
    std::string name = pathTools::safeName(gameName, "game");
    std::string data = pathTools::xdgFolder("XDG_DATA_HOME", ".local/share");
    std::string folder = snapshotPlace::folder(data.empty() ? std::string() : data + "/gamehost/" + name);
    if (folder.empty()) {
        note.show("No folder to save a snapshot in");
        return;
    }
    std::string file = snapshotPlace::freeName(folder, name, std::time(nullptr));
    std::string why;
    if (pictureFile::save(file, buffer, why))
        note.show("Saved " + file);
    else
        note.show(why);
}

// F11: full screen at the window's scale where the driver allows it, else the window stays
// (or comes back) and a note says so.
void playSession::toggleFullScreen() {
    if (!how.allegro) return;
    bool wanted = !how.allegro->fullScreen();
    // Full screen fills as much of the screen as whole scales allow; the window comes back
    // at the scale it had.
    int scale = wanted ? allegroSession::largestScale(true) : how.scale;
    // The old window loses the focus to the new one: that is no reason to pause the game.
    remove_display_switch_callback(switchedOut);
    if (!how.allegro->rescale(scale, wanted)) {
        note.show(wanted ? "Full screen is not available here" : "Cannot go back to the window");
        if (!screen) {
            std::fprintf(stderr, "gamehost: %s\n", how.allegro->error.c_str());
            status = 1;
            leaving = true;
            return;
        }
    }
    how.mouse->rescale(how.allegro->scale());
    // The next start opens the way the player left it.
    if (how.settings && how.allegro->fullScreen() == wanted) {
        how.settings->setFullScreen(wanted);
        if (!how.settings->save()) std::fprintf(stderr, "gamehost: %s\n", how.settings->error.c_str());
    }
    // A new window: its title, close button and focus handling are set again.
    set_window_title((gameName + " " + card.version).c_str());
    set_close_button_callback(closeButton);
    focusLost.store(false);
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) set_display_switch_callback(SWITCH_OUT, switchedOut);
}

// One small file, replaced whole, so a script never reads half of it.
void playSession::writeStatus() const {
    if (how.statusFile.empty()) return;
    std::string out = std::string("state ") + stageName(now) + "\n";
    out += "updates " + std::to_string(hosted ? hosted->updates() : 0) + "\n";
    out += "score " + std::to_string(hosted ? hosted->currentScore() : 0) + "\n";
    out += "mouse " + std::to_string(lastInput.x) + " " + std::to_string(lastInput.y) + " " +
           std::to_string(lastInput.buttons) + "\n";
    out += "scale " + std::to_string(how.allegro ? how.allegro->scale() : how.scale) + "\n";
    out += std::string("screen ") + (how.allegro && how.allegro->fullScreen() ? "full" : "window") + "\n";
    out += "note " + note.text() + "\n";
    out += "picture " + (hosted && !picture.empty() ? picture : std::string("none")) + "\n";
    out += std::string("demo ") + (demo && demo->running() ? std::to_string(demo->updates()) : "none") + "\n";
    for (const auto& choice : optionEditor(card.options).chosen())
            out += "option " + choice.first + " " + choice.second + "\n";
    std::string ignored;
    outputPath::write(how.statusFile, out, ignored);
}

int playSession::run() {
    IGame* first = how.library->game();
    buffer = create_bitmap(allegroSession::width, allegroSession::height);
    if (!buffer || !first) {
        std::fprintf(stderr, "gamehost: cannot create the back buffer\n");
        return 1;
    }
    gameName = text(first->GetName());
    card.name = gameName;
    card.version = text(first->GetVersion());
    card.author = text(first->GetAuthor());
    card.description = text(first->GetDescription());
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
        std::fprintf(stderr, "gamehost: %s\n", gameLocation::startRefusal(gameName, allegro_error).c_str());
        return 1;
    }
    first->End();
    how.library->destroyGame();
    game = nullptr;
    pictures.load(how.pluginPath, iconFile.c_str());
    card.icon = pictures.icon;
    card.emblem = pictures.emblem;
    if (!how.demoFile.empty()) {
        attractDemo::setup shown;
        shown.library = how.library;
        shown.clock = how.clock;
        shown.mouse = how.mouse;
        shown.recording = how.demoFile;
        shown.pluginPath = how.pluginPath;
        shown.gameName = gameName;
        shown.gameVersion = card.version;
        shown.options = card.options;
        demo.reset(new attractDemo(shown));
    }
    startDemo();
    newTitle();
    if (!how.warning.empty()) note.show(how.warning);
    closePressed.store(false);
    focusLost.store(false);
    set_close_button_callback(closeButton);
    // The game is paused, not frozen, when the player looks elsewhere: the launcher keeps
    // running in the background and says so.
    if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) set_display_switch_callback(SWITCH_OUT, switchedOut);
    clear_keybuf();

    updatePacer pacer(maxCatchUp);
    while (!leaving && !closePressed.load() && !hostSignals::received()) {
        int due = pacer.waitForUpdates();

        if (focusLost.exchange(false) && now == stage::playing) pause(stage::paused);
        mouseState state = how.mouse->takeLive();
        mouseX = state.x;
        mouseY = state.y;
        stage before = now;
        // Keys that switch something act once per press: the keyboard's own repeat of a
        // held key would otherwise pause and resume, or play again, over and over.
        for (auto held = toggled.begin(); held != toggled.end();)
            held = key[*held] ? std::next(held) : toggled.erase(held);
        for (const uiEvent& press : uiInput::keys()) {
            bool once = press.scancode == KEY_P || press.scancode == KEY_ESC || press.scancode == KEY_ENTER ||
                        press.scancode == KEY_F11 || press.scancode == KEY_F12 || press.scancode == KEY_Y ||
                        press.scancode == KEY_N;
            if (once && toggled.count(press.scancode)) continue;
            if (once && key[press.scancode]) toggled.insert(press.scancode);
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
        if ((now == stage::title || now == stage::scores) && demo) {
            for (int i = 0; i < due && demo->running(); ++i) demo->step();
            if (!demo->running()) startDemo();
        }
        if (now == stage::playing) {
            // A button that went down on a launcher screen (the click that resumed a pause,
            // or pressed Play) is the launcher's: the game never sees it, until it is let go.
            if (before != stage::playing) launcherButtons = state.buttons;
            for (int i = 0; i < due && now == stage::playing; ++i) {
                mouseState given = i == 0 ? state : how.mouse->takeLive();
                launcherButtons &= given.buttons;
                given.buttons &= ~launcherButtons;
                if (i == 0) lastInput = given;
                if (hosted->update(given)) enterOver();
            }
            input.reset(state.buttons);
        }
        if (sinceF11 < switchSettling) sinceF11 += due;
        draw();
        writeStatus();
    }
    remove_display_switch_callback(switchedOut);
    set_close_button_callback(nullptr);
    stopDemo();
    if (started && game) game->End();
    started = false;
    hosted.reset();
    return status;
}
