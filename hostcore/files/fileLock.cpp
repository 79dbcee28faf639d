// An exclusive lock beside a file, held while the file is read again and replaced, so that
// two launchers saving the same file take turns instead of one undoing the other.
#include "fileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "atomicFile.h"
#include "pathTools.h"

int fileLock::patience = 300;

std::string fileLock::lockName(const std::string& path) {
    return pathTools::parentOf(path) + "/." + pathTools::lastPart(path) + ".lock";
}

bool fileLock::acquire(const std::string& path, std::string& error) {
    release();
    // Beside the file a link names, where its temporary files go too: a launcher that saves
    // through the link and one that saves to the file itself take turns all the same.
    std::string end = atomicFile::endOf(path);
    std::string name = lockName(end.empty() ? path : end);
    if (int injected = atomicFile::reach("lock")) {
        error = "cannot lock " + path + ": " + std::strerror(injected);
        return false;
    }
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file someone else made (an earlier run as root, say) still locks when read-only.
    if (fd < 0 && errno == EACCES) fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot lock " + path + ": cannot open " + name + ": " + std::strerror(errno);
        return false;
    }
    for (int attempt = 1;; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            return true;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            // No locks on this file system (some network and FUSE ones): go on without.
            close(fd);
            fd = -1;
            return true;
        }
        if (attempt >= patience) break;
        if (attempt == 1) atomicFile::reach("lock busy");
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    close(fd);
    fd = -1;
    error = "another gamehost kept " + path + " busy; try again";
    return false;
}

void fileLock::release() {
    if (fd >= 0) close(fd);  // closing drops the lock
    fd = -1;
    locked = false;
}
