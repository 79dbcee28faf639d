// Writes a recording while the game runs: the header, then only what changes, and an end
// line; flushed every second of game time, at finish, and on a fatal signal.
#include "replayWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The writer a fatal signal flushes, and the handlers it replaced.
std::atomic<replayWriter*> signalled{nullptr};
const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGTERM, SIGINT, SIGBUS, SIGFPE};
const int signalCount = sizeof fatalSignals / sizeof fatalSignals[0];
struct sigaction replaced[signalCount];

const long long updatesPerFlush = 60;

// write(2) until everything is out; async-signal-safe.
bool writeAll(int fd, const char* data, std::size_t size, std::atomic<std::size_t>* progress) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
        if (progress) progress->fetch_add(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

replayWriter::~replayWriter() {
    if (fd >= 0) {
        flush();
        unwatchSignals();
        ::close(fd);
        fd = -1;
    }
}

bool replayWriter::open(const std::string& path, const replayHeader& header, bool catchSignals) {
    file = path;
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    append(std::string(replayHeader::formatName) + " " + std::to_string(replayHeader::formatVersion));
    append("game " + header.gameName);
    append("version " + header.gameVersion);
    append("seed " + std::to_string(header.seed));
    for (const auto& option : header.options) append("option " + option.first + "=" + option.second);
    if (catchSignals) watchSignals();
    return flush();
}

void replayWriter::append(const std::string& text) {
    if (fd < 0 || failed) return;
    std::string line = text.substr(0, maxLine - 1) + "\n";
    if (length.load() + line.size() > bufferSize) flush();
    std::size_t at = length.load();
    std::memcpy(buffer + at, line.data(), line.size());
    // Published only once the bytes are in place, for the signal handler.
    length.store(at + line.size());
}

void replayWriter::mouse(long long update, const mouseState& state) {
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
    endRun();
    append("p " + std::to_string(update));
}

void replayWriter::resume(long long update) {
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
    if (fd < 0) return false;
    if (failed) return false;
    endRun();
    std::size_t end = length.load();
    std::size_t from = written.load();
    if (from < end && !writeAll(fd, buffer + from, end - from, &written)) {
        failed = true;
        error = "cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    // Emptied in this order so a signal in between finds nothing (not everything) to write.
    length.store(0);
    written.store(0);
    return true;
}

bool replayWriter::finish(long long updates, int score) {
    if (fd < 0) return false;
    endRun();
    append("end " + std::to_string(updates) + " " + std::to_string(score));
    bool ok = flush();
    unwatchSignals();
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ok = false;
    if (::close(fd) != 0) ok = false;
    fd = -1;
    if (!ok && error.empty()) error = "cannot finish the recording " + file;
    return ok;
}

void replayWriter::onFatalSignal(int signal) {
    replayWriter* writer = signalled.exchange(nullptr);
    if (writer && writer->fd >= 0) {
        std::size_t end = writer->length.load();
        std::size_t from = writer->written.load();
        if (from < end) writeAll(writer->fd, writer->buffer + from, end - from, nullptr);
    }
    // The signal then does what it would have done without us.
    for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i], &replaced[i], nullptr);
    raise(signal);
}

void replayWriter::watchSignals() {
    replayWriter* none = nullptr;
    if (!signalled.compare_exchange_strong(none, this)) return;
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i], &action, &replaced[i]);
    watching = true;
}

void replayWriter::unwatchSignals() {
    if (!watching) return;
    watching = false;
    replayWriter* self = this;
    if (signalled.compare_exchange_strong(self, nullptr))
        for (int i = 0; i < signalCount; ++i) sigaction(fatalSignals[i], &replaced[i], nullptr);
}
