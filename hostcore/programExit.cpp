// One line on stderr per message, written in one call so that lines of programs sharing
// the terminal do not interleave mid-line.
#include "programExit.h"

#include <cstdio>

int programExit::fail(int status, const std::string& message) const {
    say(message);
    return status;
}

void programExit::say(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}
