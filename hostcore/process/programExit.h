// How a program of the house speaks when a run fails or goes on with a problem: one line on
// stderr, "<program>: <what>", and for a failure the exit status that goes with it; and how
// it makes sure that what it printed on standard output got there.
#ifndef GAMEHOST_PROGRAMEXIT_H
#define GAMEHOST_PROGRAMEXIT_H

#include <cstdio>
#include <string>

class programExit {
public:
    static constexpr int failure = 1;  // the run could not do what it was asked
    static constexpr int usage = 2;    // the command line asked for something that cannot be

    explicit programExit(const char* program) : program(program) {}

    // Says `message` and hands back `status`, so that a step ends with `return exit.fail(...)`.
    int fail(int status, const std::string& message) const;
    // Says `message` and lets the run go on.
    void say(const std::string& message) const;

    // First thing in main, before anything is opened. A standard stream the caller closed
    // (`>&-`) is held on /dev/null, read-only: otherwise the next file the program opens
    // takes its number, and what is printed lands in that file (a recording, a score
    // table); held so, printing to it fails as printing to a closed stream does. And a
    // reader that goes away (`| head -1`, `| true`) ends the printing, not the run: SIGPIPE
    // is ignored, so the run finishes its work and writes its files. Standard output, if
    // no terminal, takes up to 64 KiB before it writes.
    static void holdStandardStreams();

    // Last thing in main: the status to exit with, given the run's own. Flushes `out` and,
    // when something printed on it was lost (a full disk, a closed stream), says so and
    // answers failure; a run that failed keeps its own status. Output lost to a reader that
    // stopped reading is no failure: the reader chose to stop, and the work was done.
    int finish(int status, std::FILE* out = stdout) const;
    // Flushes `out` now, for a line someone waits for, keeping the reason it failed for
    // finish to say: the stream forgets it once it has dropped what it could not write.
    void flush(std::FILE* out = stdout) const;

private:
    const char* program;
    mutable int flushFailure = 0;
};

#endif
