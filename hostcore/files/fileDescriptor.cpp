// What every writer of an open file needs: a buffer written out whole, whatever the kernel
// takes at a time and however often a signal interrupts it.
#include "fileDescriptor.h"

#include <unistd.h>

#include <cerrno>

bool fileDescriptor::writeAll(int fd, const char* data, std::size_t size, std::atomic<std::size_t>* progress) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
        if (progress) progress->fetch_add(static_cast<std::size_t>(n));
    }
    return true;
}

bool fileDescriptor::writeAll(int fd, const std::string& text) { return writeAll(fd, text.data(), text.size()); }
