// A recording's lines read from an open file through a small window, however large the file:
// each line whole, cut off by the end of the file, or too long to be one of a recording's.
#ifndef GAMEHOST_REPLAYLINES_H
#define GAMEHOST_REPLAYLINES_H

#include <cstddef>
#include <string>
#include <vector>

class replayLines {
public:
    enum result { lineRead, lineCut, lineTooLong, noMoreLines, readFailed };

    // Reads from `fd` (left open) `windowSize` bytes at a time; a line holds fewer than
    // `maxLine` bytes before its newline.
    replayLines(int fd, std::size_t windowSize, std::size_t maxLine);

    // The next line, without its newline or a "\r" before it. A line too long keeps only its
    // first `maxLine` bytes; `readFailed` leaves errno set.
    result read(std::string& line);

    // Bytes of the file taken so far, up to and including the last newline read.
    long long consumed() const { return taken; }

private:
    int fd;
    std::size_t maxLine;
    std::vector<char> window;
    std::size_t windowAt = 0, windowEnd = 0;
    long long taken = 0;
};

#endif
