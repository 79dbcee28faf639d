// Writes a recording while the game runs: the header, then only what changes, and an end
// line; flushed in whole lines every second of game time, at finish, and on a signal that
// ends the process, into a file or into memory.
#include "replayWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fileDescriptor.h"
#include "hostSignals.h"
#include "mathsFingerprint.h"
#include "replayHeaderCheck.h"

namespace {

// The writer a fatal signal flushes, and the handlers it replaced. The crashes first, then
// what ends a process that does not catch it; hostSignals turns the latter into a request
// to stop, and then they are left to it.
std::atomic<replayWriter*> signalled{nullptr};
const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT,
                            SIGTERM, SIGHUP, SIGQUIT, SIGUSR2, SIGALRM, SIGPIPE};
const int signalCount = sizeof fatalSignals / sizeof fatalSignals[0];
struct sigaction replaced[signalCount];
static_assert(signalCount <= 16, "replayWriter::watched holds a mark for each signal");

const long long updatesPerFlush = 60;

}  // namespace

bool replayWriter::holds(const replayHeader& header, std::string& problem) {
    return replayHeaderCheck::holds(header, maxLine, problem);
}

replayWriter::~replayWriter() {
    if (fd >= 0) {
        flush();
        unwatchSignals();
        ::close(fd);
        fd = -1;
    }
}

bool replayWriter::open(const std::string& path, const replayHeader& header, bool catchSignals,
                        existingFile existing) {
    file = path;
    part.clear();
    std::string problem;
    if (!holds(header, problem)) {
        error = "cannot record into " + path + ": " + problem;
        return false;
    }
    // A recording never touches a file that is there already, unless it is to replace it;
    // then it goes beside it first, and takes its place only when it is finished.
    struct stat info = {};
    bool there = lstat(path.c_str(), &info) == 0;
    if (there && existing == replaceExisting) {
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            error = "cannot write the recording " + path + ": it is there already and not a regular file";
            return false;
        }
        for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
            part = path + ".part-" + std::to_string(getpid()) + (attempt ? "-" + std::to_string(attempt) : "");
            fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno != EEXIST) break;
        }
    } else {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        error = "cannot write the recording " + (part.empty() ? path : part) + ": " +
                (errno == EEXIST && part.empty() ? std::string("the file is there already") : std::strerror(errno));
        part.clear();
        return false;
    }
    if (begin(header, catchSignals)) return true;
    // Not even the header reached the file (a full disk, a file size limit): what was
    // created is nothing, and must not stand in the way of the next try.
    unwatchSignals();
    ::close(fd);
    fd = -1;
    ::unlink(partPath().c_str());
    part.clear();
    return false;
}

bool replayWriter::openInMemory(const replayHeader& header) {
    file.clear();
    part.clear();
    kept.clear();
    std::string problem;
    if (!holds(header, problem)) {
        error = "cannot record: " + problem;
        return false;
    }
    inMemory = true;
    return begin(header, false);
}

bool replayWriter::begin(const replayHeader& header, bool catchSignals) {
    length.store(0);
    start.store(0);
    append(std::string(replayHeader::formatName) + " " + std::to_string(replayHeader::formatVersion));
    append("game " + header.gameName);
    append("version " + header.gameVersion);
    append("seed " + std::to_string(header.seed));
    // Played here, unless the header says where (a recording written again elsewhere).
    append("maths " + (header.maths.empty() ? mathsFingerprint::here() : header.maths));
    for (const auto& option : header.options) append("option " + option.first + "=" + option.second);
    if (catchSignals) watchSignals();
    return flush();
}

void replayWriter::append(const std::string& text) {
    if (!isOpen() || failed) return;
    std::string line = text.substr(0, maxLine - 1) + "\n";
    if (length.load() + line.size() > bufferSize) flush();
    std::size_t at = length.load();
    std::memcpy(buffer + at, line.data(), line.size());
    // Published only once the bytes are in place, for the signal handler.
    length.store(at + line.size());
}

// Updates past the longest game a recording holds are not written: the recording stops
// there, without an end line, and still plays as far as it goes.
bool replayWriter::within(long long update) {
    if (update <= replayHeader::maxUpdates) return true;
    if (!pastLongest) {
        pastLongest = true;
        flush();
    }
    return false;
}

void replayWriter::mouse(long long update, const mouseState& state) {
    if (!within(update)) return;
    if (haveMouse && state == lastMouse) return;
    // A pointer on the move changes in update after update: those updates go into one run
    // of motions, two characters each, which keeps a long game small.
    int dx = state.x - lastMouse.x, dy = state.y - lastMouse.y;
    if (haveMouse && update == lastMouseUpdate + 1 && state.buttons == lastMouse.buttons &&
        dx >= -motionReach && dx <= motionReach + 1 && dy >= -motionReach && dy <= motionReach + 1) {
        if (run.empty()) run = "~ ";
        run += static_cast<char>(motionZero + dx);
        run += static_cast<char>(motionZero + dy);
        if (run.size() >= maxLine - 12) endRun();
    } else {
        endRun();
        append("m " + std::to_string(update) + " " + std::to_string(state.x) + " " + std::to_string(state.y) +
               " " + std::to_string(state.buttons));
    }
    haveMouse = true;
    lastMouse = state;
    lastMouseUpdate = update;
}

void replayWriter::endRun() {
    if (run.empty()) return;
    std::string line;
    line.swap(run);
    append(line);
}

void replayWriter::pause(long long update) {
    if (!within(update)) return;
    endRun();
    append("p " + std::to_string(update));
}

void replayWriter::resume(long long update) {
    if (!within(update)) return;
    endRun();
    append("r " + std::to_string(update));
}

void replayWriter::updated(long long updates) {
    if (updates - lastFlushUpdate >= updatesPerFlush) {
        lastFlushUpdate = updates;
        flush();
    }
}

bool replayWriter::flush() {
    if (!isOpen()) return false;
    if (failed) return false;
    endRun();
    std::size_t end = length.load();
    if (inMemory) {
        kept.append(buffer, end);
    } else if (end > 0 && !fileDescriptor::writeAll(fd, buffer, end)) {
        failed = true;
        error = "cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    // Emptied in this order so a signal in between finds nothing to write, never the old
    // lines at the new place.
    length.store(0);
    start.store(start.load() + static_cast<long long>(end));
    return true;
}

bool replayWriter::finish(long long updates, int score) {
    if (!isOpen()) return false;
    endRun();
    bool ok = true;
    if (within(updates)) {
        append("end " + std::to_string(updates) + " " + std::to_string(score));
    } else {
        ok = false;
        error = "the game went on for " + std::to_string(updates) +
                " updates, past the longest game a recording holds (" + std::to_string(replayHeader::maxUpdates) +
                "): " + (inMemory ? std::string("the recording") : partPath()) + " stops there, without its end";
    }
    ok = flush() && ok;
    if (inMemory) {
        inMemory = false;
        if (!ok && error.empty()) error = "cannot finish the recording";
        return ok;
    }
    unwatchSignals();
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ok = false;
    if (::close(fd) != 0) ok = false;
    fd = -1;
    // Only a finished recording takes the place of the file it replaces.
    if (ok && !part.empty()) {
        if (std::rename(part.c_str(), file.c_str()) != 0) {
            ok = false;
            error = "cannot put the recording " + part + " in the place of " + file + ": " + std::strerror(errno);
        }
    }
    if (!ok && error.empty()) error = "cannot finish the recording " + partPath();
    return ok;
}

void replayWriter::onFatalSignal(int signal) {
    int interrupted = errno;  // the handler a signal goes on to may read it
    replayWriter* writer = signalled.exchange(nullptr);
    if (writer && writer->fd >= 0) {
        // The place and the lines of one flush: a place read again unchanged means the
        // lines read in between belong to it.
        long long at;
        std::size_t end;
        do {
            at = writer->start.load();
            end = writer->length.load();
        } while (writer->start.load() != at);
        std::size_t done = 0;
        while (done < end) {
            ssize_t n = ::pwrite(writer->fd, writer->buffer + done, end - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    // The signal then does what it would have done without us.
    if (writer)
        for (int i = 0; i < signalCount; ++i)
            if (writer->watched[i]) sigaction(fatalSignals[i], &replaced[i], nullptr);
    errno = interrupted;
    raise(signal);
}

void replayWriter::watchSignals() {
    replayWriter* none = nullptr;
    if (!signalled.compare_exchange_strong(none, this)) return;
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < signalCount; ++i) {
        // A signal the process ignores ends nothing, and one hostSignals takes ends the run
        // in order, with finish(): neither is ours.
        struct sigaction now = {};
        watched[i] = !hostSignals::takes(fatalSignals[i]) && sigaction(fatalSignals[i], nullptr, &now) == 0 &&
                     now.sa_handler != SIG_IGN;
        if (watched[i]) sigaction(fatalSignals[i], &action, &replaced[i]);
    }
    watching = true;
}

void replayWriter::unwatchSignals() {
    if (!watching) return;
    watching = false;
    replayWriter* self = this;
    if (signalled.compare_exchange_strong(self, nullptr))
        for (int i = 0; i < signalCount; ++i)
            if (watched[i]) sigaction(fatalSignals[i], &replaced[i], nullptr);
}
