// A recording's lines read from an open file through a small window, however large the file.
#include "replayLines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

replayLines::replayLines(int fd, std::size_t windowSize, std::size_t maxLine)
    : fd(fd), maxLine(maxLine), window(windowSize, '\0') {}

replayLines::result replayLines::read(std::string& line) {
    line.clear();
    for (;;) {
        if (windowAt == windowEnd) {
            ssize_t n = ::read(fd, window.data(), window.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return readFailed;
            if (n == 0) return line.empty() ? noMoreLines : lineCut;
            windowAt = 0;
            windowEnd = static_cast<std::size_t>(n);
        }
        const char* start = window.data() + windowAt;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', windowEnd - windowAt));
        std::size_t take = newline ? static_cast<std::size_t>(newline - start) : windowEnd - windowAt;
        // A line may end in "\r\n", so one byte more than the longest line may come before
        // its newline; past that it is too long whatever follows, and the rest is not kept.
        if (line.size() + take > maxLine) {
            line.append(start, maxLine - line.size());
            return lineTooLong;
        }
        line.append(start, take);
        windowAt += take;
        taken += static_cast<long long>(take);
        if (newline) {
            ++windowAt;
            ++taken;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line.size() >= maxLine ? lineTooLong : lineRead;
        }
    }
}
