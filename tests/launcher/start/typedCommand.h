// A gamehost command line as a player types it, read by the launcher's own parser.
#ifndef GAMEHOST_TEST_TYPEDCOMMAND_H
#define GAMEHOST_TEST_TYPEDCOMMAND_H

#include <string>
#include <vector>

#include "launchOptions.h"

class typedCommand {
public:
    // The options of `gamehost ARGS...`; a line that does not parse fails the test.
    static launchOptions read(std::vector<std::string> args);
};

#endif
