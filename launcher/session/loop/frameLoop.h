// Runs a hosted game: 60 updates a second against the wall clock in a window, or as fast as
// the machine goes without one; input from the player, a recording or nobody; Draw into a
// back buffer, pause, game over, snapshots on request.
#ifndef GAMEHOST_FRAMELOOP_H
#define GAMEHOST_FRAMELOOP_H

#include <allegro.h>

#include <functional>
#include <string>

#include "flashLimiter.h"
#include "gameRemake.h"
#include "hostMouse.h"
#include "hostedGame.h"
#include "loopStatus.h"
#include "replayReader.h"
#include "replaySeek.h"
#include "replayViewer.h"
#include "snapshotSeries.h"
#include "videoJobs.h"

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
        bool reduceFlashing = false;         // the window's picture never brightens at once
        bool holdLastFrame = false;          // a replay in a window stays on its last frame until Esc
        std::string replayFile, plugin;      // V in the viewer makes this recording into a video
        bool replayAnyway = false;           // the recording was made with other maths
        class scoreTraceWriter* traceOut = nullptr;  // the score after every update goes there
        bool escGoesBack = false;            // Esc goes back to the table the replay was chosen from
        gameRemake* remake = nullptr;        // makes the replay's game anew, for a seek back
        // Play from here: records the game from the update reached with the recording's input
        // before it; false when the player cannot take it over. Empty: not offered.
        std::function<bool(hostedGame&, replayReader&, long long)> takeOver;
    };

    frameLoop(hostedGame& game, const plan& how);
    frameLoop(const frameLoop&) = delete;
    frameLoop& operator=(const frameLoop&) = delete;
    ~frameLoop() { finish(); }

    // Creates the back buffer and hooks the keys and the close button. In a window the
    // player's remembered "Reduce flashing" holds, for a game without the title and a
    // recording watched alike (which otherwise play only with what they are given).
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
    // A seek back could not make the game anew: there is no game left (`error` says why).
    bool gameLost() const { return lost; }
    // The update the player took the replayed game over at; -1 when it was only watched.
    long long takenOverAt() const { return takenAt; }
    // The window's close button was pressed (Esc is not a close).
    static bool windowClosed();
    std::string error;

private:
    void handleKeys();
    void applyReplay();
    void passPausedStretch();
    void step();
    void seekTo(long long update);
    bool restart();
    void seekSlice();
    void viewerFrame(int& due, bool& limitReached);
    void handOver();
    void drawFrame();
    void showFrame();
    void writeStatus(bool finalWrite);
    void drawPanels(BITMAP* target);
    void startVideo();

    hostedGame& game;
    plan how;
    BITMAP* buffer = nullptr;
    BITMAP* composed = nullptr;  // what a window shows: the frame with a panel over it
    mouseState replayMouse;
    bool hooked = false;
    bool paused = false;
    bool drawn = false;
    loopStatus status;  // the status file for scripts, and when it is written
    bool replayEnded = false;
    int frames = 0;
    // A recording watched in a window: its speed, pause and seeks.
    replayViewer viewer;
    // What the window shows, held back from flashing when the player asked for it.
    flashLimiter flash;
    replaySeek seek;
    bool lost = false;
    long long takenAt = -1;
    // The videos V started, listened to for how they end.
    videoJobs videos;
};

#endif
