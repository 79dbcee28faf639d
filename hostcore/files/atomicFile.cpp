// Files read whole, and replaced whole or not at all: written under a temporary name of their
// own beside the file (beside the file a link names, for a link), flushed to the disk and
// renamed into place; and damaged files moved out of the way.
#include "atomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "fileDescriptor.h"
#include "pathTools.h"

namespace {

std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A step the tests break fails as the system call it stands for would, with errno set.
bool broken(const char* step) {
    int injected = atomicFile::reach(step);
    if (injected == 0) return false;
    errno = injected;
    return true;
}

const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::size_t randomLength = 6;

// Creates a new, empty temporary file beside `path`, open for writing; -1 with errno set if
// it cannot. The writer's PID is in the name, so that a later save can tell a file left by a
// launcher that died from one that another launcher is writing right now.
int createTemporary(const std::string& path, std::string& name, unsigned mode) {
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::string base =
        pathTools::parentOf(path) + "/." + pathTools::lastPart(path) + ".saving-" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = base;
        for (std::size_t i = 0; i < randomLength; ++i) name += letters[pick() % (sizeof letters - 1)];
        // The mode of a new file here, so that the kernel takes the umask off as it does for
        // any new file.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

int (*atomicFile::stepHook)(const char* step) = nullptr;

int atomicFile::reach(const char* step) { return stepHook ? stepHook(step) : 0; }

atomicFile::readResult atomicFile::read(const std::string& path, std::size_t largest, std::string& content,
                                        std::string& error) {
    content.clear();
    auto failed = [&](int fd) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        if (fd >= 0) close(fd);
        content.clear();
        return readResult::failed;
    };
    if (broken("read")) return failed(-1);
    // Non-blocking, so that a pipe someone left in the file's place cannot hang the launcher.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) return readResult::missing;
    if (fd < 0) return failed(fd);
    struct stat info;
    if (fstat(fd, &info) != 0) return failed(fd);
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a file";
        close(fd);
        return readResult::notAFile;
    }
    if (static_cast<unsigned long long>(info.st_size) > largest) {
        error = "is far too large (" + std::to_string(info.st_size) + " bytes)";
        close(fd);
        return readResult::tooLarge;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(fd);
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        // A file that grew while it was read is judged by what it holds.
        if (content.size() > largest) {
            error = "is far too large (more than " + std::to_string(largest) + " bytes)";
            close(fd);
            content.clear();
            return readResult::tooLarge;
        }
    }
    close(fd);
    return readResult::read;
}

std::string atomicFile::endOf(const std::string& path) {
    std::string at = path;
    // As many links as the kernel itself follows before it calls it a loop.
    for (int hops = 0; hops < 40; ++hops) {
        char named[PATH_MAX];
        ssize_t length = readlink(at.c_str(), named, sizeof named - 1);
        if (length < 0) return at;  // not a link, or nothing there yet: this is the file
        std::string to(named, static_cast<std::size_t>(length));
        at = !to.empty() && to[0] == '/' ? to : pathTools::parentOf(at) + "/" + to;
    }
    errno = ELOOP;
    return std::string();
}

bool atomicFile::replace(const std::string& path, const filler& fill, std::string& error, const way& how) {
    // Every message names the file the player knows: the temporary one is gone by the time
    // anybody reads it.
    std::string target = endOf(path);
    if (target.empty()) {
        error = reason("cannot replace", path);
        return false;
    }
    struct stat old;
    bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temporary;
    int fd = broken("create") ? -1 : createTemporary(target, temporary, how.newMode);
    if (fd < 0) {
        error = reason("cannot create a new", path);
        return false;
    }
    auto fail = [&](const char* what) {
        error = reason(what, path);
        // The cause stays in errno for a caller that words its own message.
        int cause = errno;
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        errno = cause;
        return false;
    };
    // The file keeps its mode: a table shared with a group stays shared, a private one private.
    if (replacing && fchmod(fd, old.st_mode & 07777) != 0) return fail("cannot keep the mode of");
    errno = 0;
    if (!fill(fd, temporary)) {
        // A writer that failed without saying why still failed to write.
        if (errno == 0) errno = EIO;
        return fail("cannot write");
    }
    // A full disk often shows only here, when the data is flushed.
    if (broken("flush") || (how.durable && fsync(fd) != 0)) return fail("cannot write");
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot write");
    if (broken("rename") || std::rename(temporary.c_str(), target.c_str()) != 0) return fail("cannot replace");
    // The rename is only durable once the folder that records it is on the disk too; a
    // folder that cannot be flushed still holds the new file, so that is not a failure.
    if (how.durable && !broken("flush folder")) {
        int folder = open(pathTools::parentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }
    return true;
}

bool atomicFile::write(const std::string& path, const std::string& content, std::string& error) {
    return write(path, content, error, way());
}

bool atomicFile::write(const std::string& path, const std::string& content, std::string& error, const way& how) {
    return replace(
        path,
        [&](int fd, const std::string&) {
            // In two halves, so that the tests can break a write that has begun.
            std::size_t half = content.size() / 2;
            if (broken("write") || !fileDescriptor::writeAll(fd, content.data(), half)) return false;
            return !broken("write more") && fileDescriptor::writeAll(fd, content.data() + half, content.size() - half);
        },
        error, how);
}

bool atomicFile::isTemporaryOf(const std::string& name, const std::string& path, long& writer) {
    // Files kept beside `path` (its .damaged- and .unsaved- copies) are written the same way,
    // and so are their temporary files: ".NAME.unsaved-...saving-PID-XXXXXX".
    std::string own = "." + pathTools::lastPart(path);
    if (name.compare(0, own.size(), own) != 0) return false;
    std::string::size_type mark = name.rfind(".saving-");
    if (mark == std::string::npos || mark < own.size() || (mark > own.size() && name[own.size()] != '.')) return false;
    std::string rest = name.substr(mark + std::strlen(".saving-"));
    std::string::size_type dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() - dash - 1 != randomLength) return false;
    for (std::size_t i = 0; i < dash; ++i)
        if (rest[i] < '0' || rest[i] > '9') return false;
    for (std::size_t i = dash + 1; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return false;
    writer = std::atol(rest.substr(0, dash).c_str());
    return writer > 0;
}

int atomicFile::clearStale(const std::string& given) {
    // The temporary files are made beside the file a link names.
    std::string path = endOf(given);
    if (path.empty()) return 0;
    std::string folder = pathTools::parentOf(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (struct dirent* entry = readdir(dir)) {
        long writer = 0;
        if (!isTemporaryOf(entry->d_name, path, writer)) continue;
        // kill(pid, 0) asks only whether the process is there; EPERM means it is, someone else's.
        bool running = writer == static_cast<long>(getpid()) ||
                       kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH;
        if (running) continue;
        if (unlink((folder + "/" + entry->d_name).c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

std::string atomicFile::freeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; pathTools::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string atomicFile::setAside(const std::string& given, std::time_t when, std::string& error) {
    std::string path = endOf(given);
    if (path.empty()) {
        error = reason("cannot move aside", given);
        return std::string();
    }
    std::string target = freeName(path + ".damaged-" + pathTools::fileStamp(when));
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = reason("cannot move aside", given);
        return std::string();
    }
    return target;
}
