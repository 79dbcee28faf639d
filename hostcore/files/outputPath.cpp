// Where a file the launcher writes whole (the status file, a screenshot) really goes, and
// how it is written there.
#include "outputPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomicFile.h"
#include "fileDescriptor.h"

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

outputPath::way outputPath::plan(const std::string& path, std::string& target, std::string& error) {
    target = path;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return way::replace;  // a new name
    if (S_ISREG(info.st_mode)) return way::replace;
    if (S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        struct stat end;
        // A link to nothing yet: writing through it makes the file it names.
        if (stat(path.c_str(), &end) != 0) return way::inPlace;
        if (S_ISREG(end.st_mode) && realpath(path.c_str(), resolved)) {
            target = resolved;
            return way::replace;
        }
        info = end;
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return way::inPlace;
    error = "cannot write " + path + ": it is " + kindOf(info.st_mode);
    return way::refused;
}

bool outputPath::write(const std::string& path, const std::string& content, std::string& error) {
    std::string target;
    way how = plan(path, target, error);
    if (how == way::refused) return false;
    if (how == way::inPlace) {
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
        bool whole = fd >= 0 && fileDescriptor::writeAll(fd, content);
        int cause = errno;
        if (fd >= 0) ::close(fd);
        if (!whole) error = "cannot write " + path + ": " + std::strerror(cause);
        return whole;
    }
    // Under a name of its own, never one a person could have given a file of theirs, and
    // never the same for two launchers given one status file. Rewritten every frame and read
    // only while the launcher runs, it is not flushed to the disk; a new one gets the mode
    // any tool gives a new file.
    atomicFile::way often;
    often.durable = false;
    often.newMode = 0666;
    if (atomicFile::write(target, content, error, often)) return true;
    int cause = errno;
    error = "cannot write " + path + ": " + std::strerror(cause);
    return false;
}
