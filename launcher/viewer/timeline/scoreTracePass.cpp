// The fast pass over a recording, in a headless gamehost of its own, read without waiting.
#include "scoreTracePass.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "gameLocation.h"

bool scoreTracePass::start(const std::string& recording, const std::string& plugin, bool anyway) {
    stop();
    const std::string self = gameLocation::executable();
    if (self.empty()) return false;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // Everything the new process needs is made before the fork: after it, in a process with
    // Allegro's threads, only plain system calls are safe.
    std::vector<std::string> args = {self, "--game", plugin, "--replay", recording, "--headless", "--score-trace",
                                     std::to_string(ends[1])};
    if (anyway) args.push_back("--replay-anyway");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t viewer = getpid();
    pid_t made = fork();
    if (made < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (made == 0) {
        // Killed when the viewer goes, however it goes; a viewer gone already is no reason
        // to run at all.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != viewer) _exit(1);
        // Second to the window on a busy machine: the window must never wait for the pass.
        setpriority(PRIO_PROCESS, 0, 10);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        fcntl(ends[1], F_SETFD, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[1]);
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    child = made;
    from = ends[0];
    partial.clear();
    return true;
}

void scoreTracePass::take(scoreTrace& trace) {
    if (from < 0) {
        if (child > 0) reap(false);
        return;
    }
    // A frame takes at most this much, so that a frame is never late for the pass.
    char chunk[16384];
    for (int reads = 0; reads < 16; ++reads) {
        ssize_t got = read(from, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;  // nothing more for now
        if (got == 0) {
            // The pass has ended (its last line sent): it is reaped as it exits.
            close(from);
            from = -1;
            break;
        }
        partial.append(chunk, static_cast<std::size_t>(got));
    }
    std::size_t at = 0;
    for (std::size_t end; (end = partial.find('\n', at)) != std::string::npos; at = end + 1) {
        const char* line = partial.c_str() + at;
        char* rest = nullptr;
        long long update = std::strtoll(line, &rest, 10);
        if (rest == line || *rest != ' ') continue;
        long score = std::strtol(rest + 1, nullptr, 10);
        trace.extend(update, static_cast<int>(score));
    }
    partial.erase(0, at);
    if (from < 0) reap(false);
}

void scoreTracePass::reap(bool wait) {
    if (child <= 0) return;
    int status = 0;
    pid_t done;
    while ((done = waitpid(child, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == child || done < 0) child = -1;
}

void scoreTracePass::stop() {
    if (from >= 0) {
        close(from);
        from = -1;
    }
    if (child > 0) {
        kill(child, SIGKILL);
        reap(true);
    }
    partial.clear();
}
