// A recording watched in a window: "REPLAY" with the game time the game shows, the
// recording's real time and the update reached, and the timeline under it. P or Enter
// pauses and goes on, 1, 2, 4 and 8 (or Up and Down, a step at a time: a pad has no number
// keys) set the speed, Left and Right seek 10 seconds back and on, Home to the start, End
// to the last 10 seconds, `,` and `.` step one update back and on (pausing the watching), a
// click or a drag on the timeline seeks there, and V makes the recording into a video. Seeking runs the game
// without drawing; what the game draws is never touched (the viewer writes on the screen,
// not into the frame), so every frame stays the one a replay without a window draws.
#ifndef GAMEHOST_REPLAYVIEWER_H
#define GAMEHOST_REPLAYVIEWER_H

#include <allegro.h>

#include <string>

#include "mouseState.h"
#include "scoreTrace.h"
#include "scoreTracePass.h"
#include "timelineBar.h"

class replayViewer {
public:
    static constexpr long long skipUpdates = 10 * 60;  // ten seconds of game time

    // Allegro's keyboard thread hands every press and release here (see frameLoop).
    static void keyEvent(int scancode);
    // Forgets what was pressed before this viewer began; the recording has `last` updates.
    void reset(long long last = 0);

    // The viewer's own pause (P), apart from the pauses the recording holds.
    bool paused() const { return stopped; }
    void togglePause() { stopped = !stopped; }
    int speed() const { return times; }

    // What was asked by the keys since the last call (once a frame): the speed, the pause
    // (Enter), and where to seek to (-1:
    // nowhere), counted from `heading` (the update reached, or the goal of a seek in
    // progress) in a recording of `last` updates.
    void takeRequests(long long heading, long long last, long long& seekTo);
    // The player's pointer (in game pixels, at `scale`): a press or a drag on the timeline
    // asks to seek to the update under it (-1: nowhere).
    void pointer(const mouseState& at, int scale, long long last, long long& seekTo);

    // V: whether the player asked for a video of the recording since the last call.
    static bool takeVideoRequest();
    // A line said in place of the keys for five seconds (where the video goes).
    void note(const std::string& text) {
        said = text;
        saidFor = 5 * 60;
    }

    // T, or a click on the button beside the keys, asked to play on from here (once).
    bool takeOverAsked();
    // Whether the viewer offers it (a window where the player has a pointer).
    void offerTakeOver(bool offer) { offered = offer; }

    // Esc goes back to where the recording was chosen, rather than quitting.
    void escGoesBack(bool back) { backTo = back; }
    bool escBack() const { return backTo; }

    // The replay had `score` after `update` updates: the timeline shows the score along it.
    void noteScore(long long update, int score) { scores.note(update, score); }
    // The score along the whole of `recording` (played by `plugin`; `anyway`: made with
    // other maths) from one fast pass, taken in as it arrives from now on.
    void traceWhole(const std::string& recording, const std::string& plugin, bool anyway) {
        pass.start(recording, plugin, anyway);
    }
    // For the status file: how far the timeline's score reaches and how often it changed on
    // the way ("trace N jumps J"), and the last note said ("note TEXT"), a line each.
    std::string statusLines() const;

    // The viewer's lines and the timeline across the top of the screen, drawn over the frame
    // at `scale`; `gameSeconds` is the game's own clock, `seekDone` the share of a seek in
    // progress that has run.
    void draw(BITMAP* target, int scale, const timelineBar::shown& where, long long gameSeconds,
              double seekDone) const;

private:
    bool stopped = false;
    int times = 1;
    bool backTo = false;
    bool offered = false;
    bool buttonAsked = false;
    bool dragging = false;
    bool buttonHeld = false;
    int draggedTo = -1;
    // The player's pointer on the screen, drawn by the viewer (the game's own crosshair
    // follows the recording): -1 until it is known.
    int pointerX = -1, pointerY = -1;
    scoreTrace scores;
    scoreTracePass pass;
    std::string said;
    int saidFor = 0;  // frames the note is still shown
};

#endif
