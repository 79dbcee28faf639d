// The fast pass's side of the score along a recording: a headless replay started by the
// viewer (gamehost --score-trace FD) hands the score after every update here, and the
// changes go down the pipe FD as "UPDATE SCORE" lines, with a line now and then where
// nothing changed, so the viewer knows how far the pass has gone.
#ifndef GAMEHOST_SCORETRACEWRITER_H
#define GAMEHOST_SCORETRACEWRITER_H

#include <string>

class scoreTraceWriter {
public:
    // How often a line goes out with no change, and how often the lines are sent at least.
    static constexpr long long markEvery = 600;
    static constexpr long long sendEvery = 3600;

    explicit scoreTraceWriter(int fd) : fd(fd) {}
    scoreTraceWriter(const scoreTraceWriter&) = delete;
    scoreTraceWriter& operator=(const scoreTraceWriter&) = delete;
    ~scoreTraceWriter() { finish(); }

    // The game had `score` after `update` updates (called after every update, in order).
    void note(long long update, int score);
    // The last update's line, and everything still held, sent; the pipe is closed.
    void finish();

private:
    void line(long long update, int score);
    void send();

    int fd;
    std::string held;
    long long lastUpdate = 0, lastLine = 0, lastSent = 0;
    int lastScore = 0;
    bool failed = false;
};

#endif
