// Text from outside (a command line, a file) made safe to echo in a message: a byte that is
// not printable UTF-8, a newline among them, is shown as \xNN, so one message stays one
// line and a terminal never receives control codes from it.
#ifndef GAMEHOST_PRINTABLETEXT_H
#define GAMEHOST_PRINTABLETEXT_H

#include <string>

class printableText {
public:
    static std::string of(const std::string& text);
};

#endif
