// A failing program says one line, named after itself, and ends with the status it was
// given; a message that lets the run go on reads the same way. Printing that was lost
// fails the run at its end, unless the reader stopped reading; a closed standard stream
// is never taken over by a file the program opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "programExit.h"

namespace {

TEST(programExitTest, aFailureIsOneLineNamedAfterTheProgramAndKeepsItsStatus) {
    struct caseRow {
        const char* program;
        int status;
        std::string message;
    };
    const caseRow rows[] = {
        {"gamehost", programExit::failure, "cannot enter the game's data folder /x"},
        {"korvath-lab", programExit::usage, "--games wants a number (see korvath-lab --help)"},
        {"gamehost", 0, "100% sure: %s %d stay as they are"},
    };
    for (const caseRow& row : rows) {
        testing::internal::CaptureStderr();
        int status = programExit(row.program).fail(row.status, row.message);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, row.status) << row.message;
        EXPECT_EQ(said, std::string(row.program) + ": " + row.message + "\n");
    }
}

TEST(programExitTest, aNoteSaysTheSameLineWithoutEndingAnything) {
    testing::internal::CaptureStderr();
    programExit("gamehost").say("no attract demo: demo.rec is missing");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "gamehost: no attract demo: demo.rec is missing\n");
}

// A stream to print on, of one of the kinds a caller may hand a program as its output.
struct outputCase {
    const char* kind;
    std::function<std::FILE*()> open;
    int lines;         // printed on it: 1 stays in the buffer until the end, 2000 do not
    int runStatus;     // how the run itself went
    int exitStatus;    // what finish answers
    const char* says;  // the line on stderr; "lost" for that line with whatever reason it knows
};

// The write end of a pipe whose reader has gone.
std::FILE* pipeWithoutReader() {
    int ends[2];
    if (pipe(ends) != 0) return nullptr;
    close(ends[0]);
    return fdopen(ends[1], "w");
}

TEST(programExitTest, printingThatWasLostFailsTheRunUnlessItsReaderStoppedReading) {
    // A reader that went away shows as EPIPE, not as the end of the test program.
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    auto full = [] { return std::fopen("/dev/full", "w"); };
    const std::string fullDisk =
        "gamehost: cannot write to standard output: No space left on device; what was printed there is lost\n";
    const outputCase cases[] = {
        {"a file", [] { return std::tmpfile(); }, 2000, 0, 0, ""},
        {"a full disk", full, 1, 0, programExit::failure, fullDisk.c_str()},
        {"a full disk, most of it written before the end", full, 2000, 0, programExit::failure, "lost"},
        {"a full disk after a failed run", full, 1, programExit::usage, programExit::usage, fullDisk.c_str()},
        {"a pipe nobody reads any more", pipeWithoutReader, 1, 0, 0, ""},
        {"a pipe nobody reads, most of it written before the end", pipeWithoutReader, 2000, 0, 0, ""},
        {"a pipe nobody reads, after a failed run", pipeWithoutReader, 1, programExit::failure, programExit::failure,
         ""},
    };
    for (const outputCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Captured first: capturing flushes every stream, which would be the test's failure.
        testing::internal::CaptureStderr();
        std::FILE* out = c.open();
        if (!out) (void)testing::internal::GetCapturedStderr();
        ASSERT_NE(out, nullptr);
        for (int line = 0; line < c.lines; ++line) std::fprintf(out, "line %d of a long listing\n", line);
        int status = programExit("gamehost").finish(c.runStatus, out);
        std::string said = testing::internal::GetCapturedStderr();
        if (std::string(c.says) == "lost") {
            // Once the stream has dropped what failed, the reason may be gone with it.
            EXPECT_EQ(said.rfind("gamehost: cannot write to standard output", 0), 0u) << said;
            EXPECT_EQ(said.find("; what was printed there is lost\n"), said.size() - 33) << said;
        } else {
            EXPECT_EQ(said, c.says);
        }
        EXPECT_EQ(status, c.exitStatus);
        std::fclose(out);
    }
    sigaction(SIGPIPE, &before, nullptr);
}

TEST(programExitTest, aLineFlushedOnItsOwnKeepsTheReasonItWasLost) {
    testing::internal::CaptureStderr();
    std::FILE* out = std::fopen("/dev/full", "w");
    if (!out) (void)testing::internal::GetCapturedStderr();
    ASSERT_NE(out, nullptr);
    const programExit host("gamehost");
    std::fprintf(out, "final score: 1234\n");
    host.flush(out);
    EXPECT_EQ(host.finish(0, out), programExit::failure);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gamehost: cannot write to standard output: No space left on device; what was printed there is lost\n");
    std::fclose(out);
}

// Runs `body` in a child with standard output closed; the child's exit status.
int withStandardOutputClosed(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(STDOUT_FILENO);
        std::_Exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(programExitTest, aClosedStandardOutputIsHeldSoNoFileTakesItsPlace) {
    char name[] = "/tmp/gamehost-held-XXXXXX";
    int made = mkstemp(name);
    ASSERT_GE(made, 0);
    close(made);
    const std::string file = name;
    // 10: the file took standard output's place; 11: printing seemed to work; 12: what
    // finish answered or said was wrong.
    int status = withStandardOutputClosed([&file] {
        programExit::holdStandardStreams();
        int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
        if (fd == STDOUT_FILENO) return 10;
        std::printf("final score: 1234\n");
        if (std::fflush(stdout) == 0) return 11;
        std::FILE* said = std::tmpfile();
        dup2(fileno(said), STDERR_FILENO);
        int answered = programExit("gamehost").finish(0);
        std::rewind(said);
        char line[200] = {};
        if (!std::fgets(line, sizeof line, said)) return 12;
        std::string expected = "gamehost: cannot write to standard output: it is closed; what was printed there is lost\n";
        return answered == programExit::failure && line == expected ? 0 : 12;
    });
    EXPECT_EQ(status, 0);
    std::FILE* in = std::fopen(name, "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(std::fgetc(in), EOF) << "the score went into the file";
    std::fclose(in);
    std::remove(name);
}

}  // namespace
