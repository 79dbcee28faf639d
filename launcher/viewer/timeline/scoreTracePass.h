// The fast pass over a recording watched in a window: the score at every update, for the
// timeline, long before the replay gets there. A game cannot be held twice in one process
// (the plug-in keeps its clock, its random stream and its limits in globals, and the host's
// clock drives one game's timers), so the pass is another gamehost, this very program, run
// headless on the same recording with --score-trace, which sends the score's changes down a
// pipe. The viewer takes what has arrived each frame and never waits for it. The pass dies
// with the viewer (it is killed and reaped when this object goes, and the kernel kills it if
// the viewer dies first); if it cannot run, the timeline fills as the replay is watched.
#ifndef GAMEHOST_SCORETRACEPASS_H
#define GAMEHOST_SCORETRACEPASS_H

#include <sys/types.h>

#include <string>

#include "scoreTrace.h"

class scoreTracePass {
public:
    scoreTracePass() = default;
    scoreTracePass(const scoreTracePass&) = delete;
    scoreTracePass& operator=(const scoreTracePass&) = delete;
    ~scoreTracePass() { stop(); }

    // Starts the pass over `recording` with the plug-in `plugin` (`anyway`: made with other
    // maths, replayed all the same); false if it cannot start.
    bool start(const std::string& recording, const std::string& plugin, bool anyway);
    // What the pass has sent since the last call, into `trace`; returns at once.
    void take(scoreTrace& trace);
    // Whether the pass is still running (or its end not yet taken).
    bool running() const { return child > 0; }
    // Ends the pass if it still runs, and reaps it.
    void stop();

private:
    void reap(bool wait);

    pid_t child = -1;
    int from = -1;       // the pipe's reading end
    std::string partial;  // a line not yet whole
};

#endif
