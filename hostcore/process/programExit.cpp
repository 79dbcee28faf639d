// One line on stderr per message, written in one call so that lines of programs sharing
// the terminal do not interleave mid-line; and the check at exit that standard output took
// everything printed on it.
#include "programExit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Standard output closed by the caller, and held read-only since: nothing can be written.
bool closedForWriting(int fd) {
    int flags = fcntl(fd, F_GETFL);
    return flags == -1 || (flags & O_ACCMODE) == O_RDONLY;
}

// A pipe or socket whose reader has gone: poll says so without writing anything.
bool readerGone(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) return false;
    struct pollfd probe = {fd, POLLOUT, 0};
    return poll(&probe, 1, 0) == 1 && (probe.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace

int programExit::fail(int status, const std::string& message) const {
    say(message);
    return status;
}

void programExit::say(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}

void programExit::holdStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one, since the ones below are open by now.
        int held = open("/dev/null", O_RDONLY | O_NOCTTY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
    // Everything the programs print fits in here and goes out at a flush or at the end, in
    // one piece, so the reason a write failed is still known when finish says it (the C
    // library forgets it once it drops what it could not write). A terminal keeps its
    // line buffering.
    static char printed[1 << 16];
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, printed, _IOFBF, sizeof printed);
    signal(SIGPIPE, SIG_IGN);
}

int programExit::finish(int status, std::FILE* out) const {
    errno = 0;
    bool flushed = std::fflush(out) == 0;
    int why = flushed ? 0 : errno;
    if (flushed && !std::ferror(out)) return status;
    // An earlier write failed and left nothing behind to try again, so its errno is gone:
    // the stream itself says whether it was closed or its reader went away.
    if (why == 0) why = flushFailure;
    int fd = fileno(out);
    if (why == 0 && fd >= 0 && readerGone(fd)) why = EPIPE;
    if (why == EPIPE) return status;
    std::string reason = fd < 0 || closedForWriting(fd) ? "it is closed" : why ? std::strerror(why) : "";
    say("cannot write to standard output" + (reason.empty() ? std::string() : ": " + reason) +
        "; what was printed there is lost");
    return status == 0 ? failure : status;
}

void programExit::flush(std::FILE* out) const {
    errno = 0;
    if (std::fflush(out) != 0 && flushFailure == 0) flushFailure = errno;
}
