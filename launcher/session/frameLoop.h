// Runs a hosted game: 60 updates a second against the wall clock in a window, or as fast as
// the machine goes without one; input from the player, a recording or nobody; Draw into a
// back buffer, pause, game over, snapshots on request.
#ifndef GAMEHOST_FRAMELOOP_H
#define GAMEHOST_FRAMELOOP_H

#include <allegro.h>

#include <string>

#include "hostMouse.h"
#include "hostedGame.h"
#include "replayReader.h"
#include "replayViewer.h"
#include "snapshotSeries.h"

class frameLoop {
public:
    struct plan {
        int frameLimit = 0;                  // 0: no limit
        snapshotSeries* snapshots = nullptr;  // F12 / SIGUSR1 save frames into it
        bool windowed = true;                // frames go to the screen; keys and close button
        bool realTime = true;                // 60 updates a second, else as fast as possible
        bool drawAll = true;                 // every frame; else only those saved (headless)
        hostMouse* liveMouse = nullptr;      // the player's mouse
        class controlPointer* pointer = nullptr;  // the player's mouse with the keys and a pad
        replayReader* replay = nullptr;      // the recording that supplies input and pauses
        std::string statusFile;              // rewritten after every frame, for scripts
        int scale = 1;                       // the window shows each game pixel scale x scale
        bool holdLastFrame = false;          // a replay in a window stays on its last frame until Esc
    };

    frameLoop(hostedGame& game, const plan& how);
    frameLoop(const frameLoop&) = delete;
    frameLoop& operator=(const frameLoop&) = delete;
    ~frameLoop() { finish(); }

    // Creates the back buffer and hooks the keys and the close button.
    bool prepare();

    // Plays until Esc, the close button, the frame limit, or the end of the recording; a
    // headless game without a recording also stops at game over.
    void run();

    // Writes the last frame drawn; the format follows the file's extension.
    bool saveScreenshot(const std::string& file);

    // Unhooks everything prepare() installed and frees the back buffer.
    void finish();

    bool gameOver() const { return game.over(); }
    int framesRun() const { return frames; }
    // The recording was played to its end line.
    bool replayFinished() const { return replayEnded; }
    // The window's close button was pressed (Esc is not a close).
    static bool windowClosed();
    std::string error;

private:
    void handleKeys();
    void applyReplay();
    void passPausedStretch();
    void step();
    void skipTo(long long update);
    void drawFrame();
    void writeStatus();
    int drawPanel(int boxH);
    void drawGameOverBox();
    void drawPausedBox();

    hostedGame& game;
    plan how;
    BITMAP* buffer = nullptr;
    mouseState replayMouse;
    bool hooked = false;
    bool paused = false;
    bool drawn = false;
    // For the status file: the update the game's last picture was drawn at and its digest.
    std::string picture;
    bool replayEnded = false;
    int frames = 0;
    // A recording watched in a window: its speed, pause and skips.
    replayViewer viewer;
    bool skipping = false;
};

#endif
