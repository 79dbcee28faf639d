// Where a file the launcher writes whole (the status file, a screenshot) really goes, and
// how: a regular file or a new name is replaced through a temporary beside it, so a reader
// never sees half a file; a link is followed rather than replaced by a file of its own; a
// device is written in place; a folder, a pipe or a socket is refused.
#ifndef GAMEHOST_OUTPUTPATH_H
#define GAMEHOST_OUTPUTPATH_H

#include <string>

class outputPath {
public:
    enum class way { replace, inPlace, refused };

    // Looks at `path` as it is now. `target` is the file to replace or write into (the end
    // of a link); `error` says why a path is refused.
    static way plan(const std::string& path, std::string& target, std::string& error);

    // Writes `content` to `path` as plan() says; false with `error` on failure.
    static bool write(const std::string& path, const std::string& content, std::string& error);
};

#endif
