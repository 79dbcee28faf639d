// The fast pass's score lines, written down the viewer's pipe.
#include "scoreTraceWriter.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

void scoreTraceWriter::note(long long update, int score) {
    if (fd < 0) return;
    if (score != lastScore || update - lastLine >= markEvery) line(update, score);
    lastUpdate = update;
    lastScore = score;
    if (update - lastSent >= sendEvery) send();
}

void scoreTraceWriter::line(long long update, int score) {
    char text[48];
    int length = std::snprintf(text, sizeof text, "%lld %d\n", update, score);
    held.append(text, static_cast<std::size_t>(length));
    lastLine = update;
}

void scoreTraceWriter::send() {
    lastSent = lastUpdate;
    std::size_t at = 0;
    while (!failed && at < held.size()) {
        ssize_t written = write(fd, held.data() + at, held.size() - at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // The viewer is gone: the pass has nobody to run for, and ends as a stopped run.
            failed = true;
            std::raise(SIGTERM);
            break;
        }
        at += static_cast<std::size_t>(written);
    }
    held.clear();
}

void scoreTraceWriter::finish() {
    if (fd < 0) return;
    if (lastLine != lastUpdate) line(lastUpdate, lastScore);
    send();
    close(fd);
    fd = -1;
}
