// Progress on a terminal: games done, games per second and the time left, on one line that
// rewrites itself. Silent when standard error is not a terminal.
#ifndef KORVATH_LAB_PROGRESSMETER_H
#define KORVATH_LAB_PROGRESSMETER_H

#include <chrono>
#include <string>

class progressMeter {
public:
    progressMeter(const std::string& what, int total);
    // `done` of the total have finished.
    void update(int done);
    // The last state, and the line ended.
    void finish();

private:
    void show(int done);

    std::string what;
    int total;
    int shown = -1;
    int latest = 0;
    bool enabled;
    std::chrono::steady_clock::time_point begun, lastShown;
};

#endif
