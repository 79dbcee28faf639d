// What a program of the house answers to --version: its name, the version, the licence.
#include "programVersion.h"

// The build passes the project's version; a build that does not still says something true.
#ifndef KORVATH_VERSION
#define KORVATH_VERSION "unknown"
#endif

const char* programVersion::number() { return KORVATH_VERSION; }

std::string programVersion::text(const std::string& program) {
    return program + " (Korvath) " + number() +
           "\n"
           "Copyright (c) 2026-2027 The Korvath developers\n"
           "Released under the MIT licence: you may use, copy, change and pass it on, keeping\n"
           "the copyright notice; it comes with no warranty. See the LICENSE file (installed as\n"
           "/usr/share/doc/korvath/copyright).\n";
}
