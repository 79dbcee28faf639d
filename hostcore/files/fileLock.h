// An exclusive lock beside a file, held while the file is read again and replaced, so that
// two launchers saving the same file take turns instead of one undoing the other.
#ifndef GAMEHOST_FILELOCK_H
#define GAMEHOST_FILELOCK_H

#include <string>

class fileLock {
public:
    // How many times acquire() tries, 10 ms apart, before it gives up. A save holds the lock
    // for a few milliseconds; one that holds it for seconds is stuck, and the player is
    // better told so than kept waiting.
    static int patience;

    fileLock() = default;
    ~fileLock() { release(); }
    fileLock(const fileLock&) = delete;
    fileLock& operator=(const fileLock&) = delete;

    // Locks `path` through flock on ".NAME.lock" in its folder, for a link in the folder of
    // the file it names (the file itself is replaced by a rename, so it cannot carry the lock). False with one line in `error` if another
    // process keeps it past the patience or the lock file cannot be made. On a file system
    // that has no locks it returns true without holding one: the save goes on as best it can.
    bool acquire(const std::string& path, std::string& error);
    void release();
    bool held() const { return locked; }

    static std::string lockName(const std::string& path);

private:
    int fd = -1;
    bool locked = false;
};

#endif
