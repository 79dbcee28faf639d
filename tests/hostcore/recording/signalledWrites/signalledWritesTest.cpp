// A signal that lands while a recording is being written, or between two flushes: the file
// holds every line once, in order, whether the signal ends the process at once or asks the
// run to stop in order. The signal is raised by write(2) itself, right after the kernel took
// the bytes and before the writer knows it did: the moment a handler that trusts the
// writer's own count writes those bytes again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "hostSignals.h"
#include "replayWriter.h"

namespace {

// The signal the next write to a file (not the test's own output) raises once it is done.
std::atomic<int> raiseAfterWrite{0};

}  // namespace

// Every write(2) of this program comes here first (a program's own definition is found
// before the C library's): it writes as the kernel would, then raises the armed signal.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
    ssize_t n = syscall(SYS_write, fd, data, size);
    if (fd > 2 && n > 0) {
        int signal = raiseAfterWrite.exchange(0);
        if (signal) raise(signal);
    }
    return n;
}

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

replayHeader someHeader() {
    replayHeader header;
    header.gameName = "Korvath";
    header.gameVersion = "1.0";
    header.seed = 9;
    return header;
}

// The game played into a writer: a pointer that moves, a pause, another line after.
void play(replayWriter& writer, long long from, long long to) {
    for (long long u = from; u < to; ++u) {
        writer.mouse(u, {100 + static_cast<int>(u % 9), 200 + static_cast<int>(u % 4) * 3, u % 50 < 5 ? 1 : 0});
        if (u == 70) writer.pause(u);
        if (u == 71) writer.resume(u);
        writer.updated(u + 1);
    }
}

// What the file holds after `updates` updates, flushed once more (and finished, if asked).
std::string expected(long long updates, bool finished) {
    replayWriter writer;
    EXPECT_TRUE(writer.openInMemory(someHeader()));
    play(writer, 0, updates);
    if (finished) {
        EXPECT_TRUE(writer.finish(updates, 40));
    } else {
        writer.flush();
    }
    return writer.text();
}

struct signalledCase {
    const char* what;
    int signal;
    bool hostStops;    // hostSignals installed: the run stops in order and finishes
    bool duringWrite;  // raised by the write of the flush after update 60; else after the pause
                       // of update 70, when no run of motions is under way
};

class signalledWrites : public ::testing::TestWithParam<signalledCase> {};

TEST_P(signalledWrites, LeaveEveryLineOnceInOrder) {
    const signalledCase& c = GetParam();
    std::string path = ::testing::TempDir() + "signalledWrites-" + std::to_string(getpid()) + ".rec";
    std::remove(path.c_str());
    const long long signalledAt = c.duringWrite ? 60 : 71;
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (c.hostStops) hostSignals::install();
        replayWriter writer;
        if (!writer.open(path, someHeader(), true)) _exit(3);
        // As the launcher's loop does: updates until a signal asks it to stop, then the end.
        long long u = 0;
        for (; u < 200 && !hostSignals::received(); ++u) {
            if (c.duringWrite && u == signalledAt - 1) raiseAfterWrite.store(c.signal);
            play(writer, u, u + 1);
            if (!c.duringWrite && u == signalledAt - 1) raise(c.signal);
        }
        if (hostSignals::received() != c.signal) _exit(4);
        _exit(writer.finish(u, 40) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string text = contentsOf(path);
    if (c.hostStops) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(text, expected(signalledAt, true));
    } else {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(text, expected(signalledAt, false));
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    replayWriter, signalledWrites,
    ::testing::Values(signalledCase{"interruptAfterAWriteStopsTheRun", SIGINT, true, true},
                      signalledCase{"terminateAfterAWriteStopsTheRun", SIGTERM, true, true},
                      signalledCase{"terminateAfterAWriteEndsTheProcess", SIGTERM, false, true},
                      signalledCase{"interruptAfterAWriteEndsTheProcess", SIGINT, false, true},
                      signalledCase{"hangUpEndsTheRunInOrder", SIGHUP, true, false},
                      signalledCase{"quitEndsTheRunInOrder", SIGQUIT, true, false},
                      signalledCase{"secondUserSignalEndsTheRunInOrder", SIGUSR2, true, false},
                      signalledCase{"alarmEndsTheRunInOrder", SIGALRM, true, false},
                      signalledCase{"closedPipeEndsTheRunInOrder", SIGPIPE, true, false},
                      signalledCase{"quitWithoutTheHostIsFlushed", SIGQUIT, false, false},
                      signalledCase{"closedPipeWithoutTheHostIsFlushed", SIGPIPE, false, false}),
    [](const ::testing::TestParamInfo<signalledCase>& info) { return std::string(info.param.what); });

}  // namespace
