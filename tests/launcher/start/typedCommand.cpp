// argv as main gets it: the program's name first, then the words typed.
#include "typedCommand.h"

#include <gtest/gtest.h>

launchOptions typedCommand::read(std::vector<std::string> args) {
    args.insert(args.begin(), "gamehost");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    launchOptions options;
    EXPECT_TRUE(options.parse(static_cast<int>(argv.size()), argv.data())) << options.error;
    return options;
}
