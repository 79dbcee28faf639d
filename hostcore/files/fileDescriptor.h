// What every writer of an open file needs: a buffer written out whole, whatever the kernel
// takes at a time and however often a signal interrupts it.
#ifndef GAMEHOST_FILEDESCRIPTOR_H
#define GAMEHOST_FILEDESCRIPTOR_H

#include <atomic>
#include <cstddef>
#include <string>

class fileDescriptor {
public:
    // Writes all `size` bytes at `data` to `fd`, again after a short write or EINTR. False
    // with errno set when it cannot (EIO if the kernel took nothing without saying why).
    // Each part written is added to `progress`, if given, as soon as it is out, so a signal
    // handler can go on from there. Async-signal-safe.
    static bool writeAll(int fd, const char* data, std::size_t size, std::atomic<std::size_t>* progress = nullptr);
    static bool writeAll(int fd, const std::string& text);
};

#endif
