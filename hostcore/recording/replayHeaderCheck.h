// Says whether a recording's header can be written so that the reader reads it back exactly
// as it is, and why not in one line when it cannot.
#ifndef GAMEHOST_REPLAYHEADERCHECK_H
#define GAMEHOST_REPLAYHEADERCHECK_H

#include <cstddef>
#include <string>

#include "replayHeader.h"

class replayHeaderCheck {
public:
    // No control characters (a line break would split the line), no line of `maxLine` bytes
    // or more with its newline, option names without '=' and choices that are not empty.
    // False with a one-line reason in `problem`.
    static bool holds(const replayHeader& header, std::size_t maxLine, std::string& problem);

private:
    // `text` as it can be shown in one line of a message.
    static std::string shown(const std::string& text);
    static bool plain(const std::string& text);
};

#endif
