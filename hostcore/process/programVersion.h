// What a program of the house answers to --version: its name, the version, the licence.
#ifndef GAMEHOST_PROGRAMVERSION_H
#define GAMEHOST_PROGRAMVERSION_H

#include <string>

class programVersion {
public:
    // The release every program of the house belongs to, as the build names it ("1.0").
    static const char* number();
    // "PROGRAM (Korvath) 1.0", the copyright line and the licence line, each ending in a
    // new line: the first line is what man pages and packagers read the version from.
    static std::string text(const std::string& program);
};

#endif
