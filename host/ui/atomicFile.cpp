// Files replaced whole or not at all: written under a temporary name in the same folder,
// flushed to the disk and renamed into place; and damaged files moved out of the way.
#include "atomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pathTools.h"

namespace {

std::string reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string atomicFile::makeTemporary(const std::string& path, std::string& error) {
    // Hidden, so that nobody mistakes a half-written file for the real one.
    std::string name = pathTools::parentOf(path) + "/." + pathTools::lastPart(path) + ".XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    int fd = mkstemp(buffer.data());
    if (fd < 0) {
        error = reason("cannot create a temporary file for", path);
        return std::string();
    }
    close(fd);
    return std::string(buffer.data());
}

bool atomicFile::commit(const std::string& temporary, const std::string& path, std::string& error) {
    int fd = open(temporary.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) != 0) {
        error = reason("cannot flush to the disk", temporary);
        if (fd >= 0) close(fd);
        std::remove(temporary.c_str());
        return false;
    }
    close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = reason("cannot replace", path);
        std::remove(temporary.c_str());
        return false;
    }
    // The rename is only durable once the folder that records it is on the disk too; a
    // folder that cannot be flushed still holds the new file, so that is not a failure.
    int folder = open(pathTools::parentOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool atomicFile::write(const std::string& path, const std::string& content, std::string& error) {
    std::string temporary = makeTemporary(path, error);
    if (temporary.empty()) return false;
    int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        error = reason("cannot open", temporary);
        std::remove(temporary.c_str());
        return false;
    }
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            error = reason("cannot write", path);
            close(fd);
            std::remove(temporary.c_str());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (close(fd) != 0) {
        error = reason("cannot write", path);
        std::remove(temporary.c_str());
        return false;
    }
    return commit(temporary, path, error);
}

std::string atomicFile::setAside(const std::string& path, std::time_t when, std::string& error) {
    std::string base = path + ".damaged-" + pathTools::fileStamp(when);
    std::string target = base;
    for (int n = 2; pathTools::exists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = reason("cannot move aside", path);
        return std::string();
    }
    return target;
}
