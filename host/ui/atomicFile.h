// Files replaced whole or not at all: written under a temporary name in the same folder,
// flushed to the disk and renamed into place; and damaged files moved out of the way.
#ifndef GAMEHOST_UI_ATOMICFILE_H
#define GAMEHOST_UI_ATOMICFILE_H

#include <ctime>
#include <string>

class atomicFile {
public:
    // Replaces `path` with `content`. On failure the old file is untouched, no temporary
    // file is left behind, and `error` says why in one line.
    static bool write(const std::string& path, const std::string& content, std::string& error);

    // Creates an empty temporary file beside `path` (same folder, so that a rename is
    // atomic) and returns its name; empty with `error` if it cannot.
    static std::string makeTemporary(const std::string& path, std::string& error);

    // Flushes `temporary` to the disk and renames it to `path`, then flushes the folder so
    // that the rename itself survives a crash. On failure `temporary` is removed.
    static bool commit(const std::string& temporary, const std::string& path, std::string& error);

    // Renames `path` to `path`.damaged-YYYYMMDD-HHMMSS (then -2, -3, ... if that is taken)
    // and returns the new name; empty with `error` if it cannot.
    static std::string setAside(const std::string& path, std::time_t when, std::string& error);
};

#endif
