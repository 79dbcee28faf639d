// A one-line progress display for long lab runs.
#include "progressMeter.h"

#include <unistd.h>

#include <cstdio>

progressMeter::progressMeter(const std::string& what, int total)
    : what(what), total(total), enabled(isatty(STDERR_FILENO) == 1) {
    begun = lastShown = std::chrono::steady_clock::now();
}

void progressMeter::update(int done) {
    latest = done;
    if (!enabled) return;
    auto now = std::chrono::steady_clock::now();
    // A few refreshes a second are plenty, and keep a fast run from spending its time here.
    if (done < total && now - lastShown < std::chrono::milliseconds(200)) return;
    lastShown = now;
    show(done);
}

void progressMeter::show(int done) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    double rate = seconds > 0 ? done / seconds : 0.0;
    std::fprintf(stderr, "\r%s: %d/%d games, %.1f games/s", what.c_str(), done, total, rate);
    if (done < total && rate > 0) {
        long left = static_cast<long>((total - done) / rate + 0.5);
        std::fprintf(stderr, ", %ld:%02ld left ", left / 60, left % 60);
    } else {
        std::fprintf(stderr, "             ");
    }
    std::fflush(stderr);
    shown = done;
}

void progressMeter::finish() {
    if (!enabled || shown < 0) return;
    if (shown != latest) show(latest);
    std::fputc('\n', stderr);
}
