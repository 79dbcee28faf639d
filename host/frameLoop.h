// Runs a game at 60 frames per second: input, Update, Draw into a back buffer, pause, game over,
// snapshots on request.
#ifndef GAMEHOST_FRAMELOOP_H
#define GAMEHOST_FRAMELOOP_H

#include <allegro.h>

#include <string>

#include "IGame.h"
#include "snapshotSeries.h"

class frameLoop {
public:
    // `frameLimit` 0 runs until the player quits. With `snapshots`, which must outlive the
    // loop, F12 asks for a snapshot and every frame drawn is offered to the series.
    frameLoop(IGame& game, int frameLimit, snapshotSeries* snapshots = nullptr);
    frameLoop(const frameLoop&) = delete;
    frameLoop& operator=(const frameLoop&) = delete;
    ~frameLoop() { finish(); }

    // Creates the back buffer and hooks the frame timer, the keys and the close button.
    bool prepare();

    // Plays until Esc, the close button or the frame limit.
    void run();

    // Writes the last frame drawn; the format follows the file's extension.
    bool saveScreenshot(const std::string& file);

    // Unhooks everything prepare() installed and frees the back buffer.
    void finish();

    bool gameOver() const { return over; }
    int framesRun() const { return frames; }
    std::string error;

private:
    void handleKeys();
    void step();
    void drawFrame();
    int drawPanel(int boxH);
    void drawGameOverBox();
    void drawPausedBox();

    IGame& game;
    int frameLimit;
    snapshotSeries* snapshots;
    BITMAP* buffer = nullptr;
    bool hooked = false;
    bool paused = false;
    bool over = false;
    bool drawn = false;
    int frames = 0;
    int finalScore = 0;
};

#endif
