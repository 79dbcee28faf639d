// The launcher as players meet it: the title screen with the game's options, games with
// pause and the quit question, game over with the high-score table and play again, and F12
// snapshots; until the player quits.
#ifndef GAMEHOST_PLAYSESSION_H
#define GAMEHOST_PLAYSESSION_H

#include <allegro.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IGame.h"
#include "attractDemoBackdrop.h"
#include "attractShow.h"
#include "comfortChoices.h"
#include "controlPointer.h"
#include "controlsPage.h"
#include "gameOverFlow.h"
#include "gamePictures.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "howToPlay.h"
#include "launcherMute.h"
#include "launcherSettings.h"
#include "pausePanel.h"
#include "playerGame.h"
#include "pluginLibrary.h"
#include "quitQuestion.h"
#include "scoresPage.h"
#include "screenNote.h"
#include "sessionInput.h"
#include "titleScreen.h"
#include "uiEvent.h"
#include "windowSwitch.h"

class playSession {
public:
    struct setup {
        pluginLibrary* library = nullptr;
        class allegroSession* allegro = nullptr;  // for F11
        updateClock* clock = nullptr;
        hostMouse* mouse = nullptr;       // live: the player's mouse, in game pixels
        controlPointer* pointer = nullptr;  // the mouse with the keys and a pad (live: `mouse`'s)
        controlBindings* bindings = nullptr;  // what the Controls page changes; null: no page
        gamepad* pad = nullptr;           // the pad the page binds buttons of; null: none
        launcherSettings* settings = nullptr;
        std::string pluginPath;           // absolute; the game's SetFolder
        std::vector<std::pair<std::string, std::string>> runOnly;  // --set, not remembered
        int scale = 1;                    // the window's scale
        std::string statusFile;           // rewritten every frame, for scripts
        std::string warning;              // shown on the title screen at first
        std::string demoFile;             // the recording played behind the title; empty: none
        unsigned seed = 0;                // the first game's; each next one counts on from it
        unsigned firstSeed = 0;           // what the library's game was made from (the demo's)
        bool noSoundDevice = false;       // said on the title
    };

    explicit playSession(const setup& how)
        : how(how), window(how.allegro, how.mouse, how.settings, how.scale), over(how.settings, note),
          mute(how.settings), input(how.pointer), comfort(how.settings) {}
    playSession(const playSession&) = delete;
    playSession& operator=(const playSession&) = delete;
    ~playSession();

    // Runs from the title screen until the player quits; returns the exit status. The
    // library's game must exist (made for the title's name and options, from firstSeed) and
    // not be started.
    int run();

    // What the session shows; also what the status file says.
    // (stageName names them in this order.)
    enum class stage { title, scores, howTo, playing, paused, question, over, controls };
    static const char* stageName(stage s);

private:
    bool startGame();
    void endGame();
    void watchChosen();
    void rememberChoices();
    void newTitle();
    void toTitle();
    void handle(const uiEvent& event);
    void pause(stage to);
    void resumeGame() {
        player->hosted()->resume();
        now = stage::playing;
    }
    // Something the launcher cannot go on without failed (and said so).
    void giveUp() {
        status = 1;
        leaving = true;
    }
    void draw();
    void writeStatus() const;
    void saveSettings();

    setup how;
    windowSwitch window;
    screenNote note;
    gameOverFlow over;
    launcherMute mute;
    attractShow attract;
    howToPlay howTo;  // the game's page; empty when it has none
    std::unique_ptr<playerGame> player;  // the game in play, recorded
    gameCard card;          // the game as the title shows it; its option table is the game's own
    std::string gameName;
    // The attract demo: a second game of the same plug-in, alive only on the title screen.
    attractDemoBackdrop backdrop;
    stage now = stage::title;
    bool leaving = false;
    int status = 0;
    BITMAP* buffer = nullptr;
    gamePictures pictures;
    std::unique_ptr<titleScreen> title;
    scoresPage scores;  // the high scores from the title, with the entries to watch
    std::unique_ptr<controlsPage> controls;  // the keys and pad buttons, from the title
    sessionInput input;  // the pointer, presses and clicks, and the device used last
    pausePanel pausing;
    quitQuestion asking;
    mouseState lastInput;  // what the game was given in the last frame
    std::string picture;  // the update the game's last picture was drawn at, and its digest
    // The pointer kept in the window and "Reduce flashing", as the player chose them.
    comfortChoices comfort;
};

#endif
