// A recording watched in a window: "REPLAY" with the update and the game time reached,
// P or Enter to pause and go on, 1, 2, 4 and 8 (or Up and Down, a step at a time) for the
// speed, Right to skip 10 seconds ahead and End to skip to the last 10 seconds,
// V to make it into a video. Skipping runs the game on without drawing; what the game
// draws is never touched (the viewer writes on the screen, not into the frame), so the last
// frame stays the one a replay without a window draws.
#ifndef GAMEHOST_REPLAYVIEWER_H
#define GAMEHOST_REPLAYVIEWER_H

#include <allegro.h>

#include <string>

class replayViewer {
public:
    static constexpr long long skipUpdates = 10 * 60;  // ten seconds of game time

    // Allegro's keyboard thread hands every press and release here (see frameLoop).
    static void keyEvent(int scancode);
    // Forgets what was pressed before this viewer began.
    void reset();

    // The viewer's own pause (P), apart from the pauses the recording holds.
    bool paused() const { return stopped; }
    void togglePause() { stopped = !stopped; }
    int speed() const { return times; }

    // What was asked since the last call: the speed, the pause (Enter), and where to skip
    // to (-1: nowhere), given the update reached and the recording's last.
    void takeRequests(long long reached, long long last, long long& skipTo);

    // V: whether the player asked for a video of the recording since the last call.
    static bool takeVideoRequest();
    // A line said in place of the keys for five seconds (where the video goes).
    void note(const std::string& text) {
        said = text;
        saidFor = 5 * 60;
    }

    // Esc goes back to where the recording was chosen, rather than quitting.
    void escGoesBack(bool back) { backTo = back; }

    // The line across the top of the screen, drawn over the frame at `scale`.
    void draw(BITMAP* target, int scale, long long reached, long long last);

private:
    bool stopped = false;
    int times = 1;
    bool backTo = false;
    std::string said;
    int saidFor = 0;  // frames the note is still shown
};

#endif
