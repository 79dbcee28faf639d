// How a program of the house speaks when a run fails or goes on with a problem: one line on
// stderr, "<program>: <what>", and for a failure the exit status that goes with it.
#ifndef GAMEHOST_PROGRAMEXIT_H
#define GAMEHOST_PROGRAMEXIT_H

#include <string>

class programExit {
public:
    static const int failure = 1;  // the run could not do what it was asked
    static const int usage = 2;    // the command line asked for something that cannot be

    explicit programExit(const char* program) : program(program) {}

    // Says `message` and hands back `status`, so that a step ends with `return exit.fail(...)`.
    int fail(int status, const std::string& message) const;
    // Says `message` and lets the run go on.
    void say(const std::string& message) const;

private:
    const char* program;
};

#endif
