// Reads a datafile from disk without blocking or running away, has it walked, and remembers
// which file passed.
#include "datafile/datafileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "datafile/datafileWalker.h"

namespace {

// The file the last successful check passed, as stat saw it.
struct fileIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;
    bool alpha[datafileCheck::pictureCount] = {};  // which of the game's pictures carry alpha
};
fileIdentity lastPassed;

fileIdentity identityOf(const char* path, const struct stat& info) {
    fileIdentity id;
    id.path = path;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    id.modified = static_cast<long>(info.st_mtim.tv_sec);
    id.modifiedNs = info.st_mtim.tv_nsec;
    id.changed = static_cast<long>(info.st_ctim.tv_sec);
    id.changedNs = info.st_ctim.tv_nsec;
    return id;
}

bool sameFile(const fileIdentity& a, const fileIdentity& b) {
    return a.path == b.path && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.modifiedNs == b.modifiedNs && a.changed == b.changed &&
           a.changedNs == b.changedNs;
}

}  // namespace

std::string datafileCheck::contentProblem(const std::string& file, const char* path) {
    datafileWalker walk;
    return walk.problem(file, path);
}

std::string datafileCheck::problem(const char* path) {
    const std::string unreadable = std::string("cannot read the datafile ") + path;
    // Look before opening: opening a pipe blocks until a writer comes, and a device may
    // never end. The open itself does not block either, and the check is made again on
    // what was opened.
    struct stat info;
    lastPassed = fileIdentity();
    if (stat(path, &info) != 0) return unreadable;
    if (!S_ISREG(info.st_mode)) return std::string("the datafile ") + path + " is not a file";
    if (info.st_size > maxFileBytes) return std::string("the datafile ") + path + " is too large";
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable;
    std::string file;
    bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxFileBytes;
    if (readable) {
        char buffer[65536];
        for (;;) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) readable = false;
            if (got <= 0) break;
            file.append(buffer, static_cast<size_t>(got));
            if (static_cast<long>(file.size()) > maxFileBytes) {
                readable = false;
                break;
            }
        }
    }
    close(fd);
    if (!readable) return unreadable;
    datafileWalker walk;
    std::string problem = walk.problem(file, path);
    lastPassed = problem.empty() ? identityOf(path, info) : fileIdentity();
    for (int i = 0; i < pictureCount; ++i) lastPassed.alpha[i] = walk.pictureHasAlpha(i);
    return problem;
}

bool datafileCheck::unchangedSinceCheck(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && sameFile(identityOf(path, info), lastPassed);
}

bool datafileCheck::pictureHasAlpha(int index) {
    return index >= 0 && index < pictureCount && lastPassed.alpha[index];
}
