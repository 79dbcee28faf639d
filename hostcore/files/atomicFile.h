// Files read whole, and replaced whole or not at all: written under a temporary name of their
// own beside the file (beside the file a link names, for a link), flushed to the disk and
// renamed into place; and damaged files moved out of the way.
#ifndef GAMEHOST_ATOMICFILE_H
#define GAMEHOST_ATOMICFILE_H

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

class atomicFile {
public:
    enum class readResult { read, missing, notAFile, tooLarge, failed };

    // Reads `path` whole into `content` when it is a regular file of at most `largest`
    // bytes. Anything but `read` or `missing` comes with what is wrong in `error`, said of the
    // file so that it reads after its name: "cannot be read (Permission denied)", "is a
    // folder, not a file", "is far too large (100000 bytes)".
    static readResult read(const std::string& path, std::size_t largest, std::string& content, std::string& error);

    // How a file is replaced.
    struct way {
        // Flushed to the disk before it takes the file's name. A file rewritten every frame
        // (the status file) is only ever read while the launcher runs, and a flush per frame
        // would slow the game's headless runs to the disk's pace.
        bool durable = true;
        // The mode of a file that is new, less the umask; one that is there keeps its own.
        unsigned newMode = 0644;
    };

    // Fills the new file, open as `fd` under the name `temporary`; false with errno set when
    // it cannot.
    using filler = std::function<bool(int fd, const std::string& temporary)>;

    // Replaces `path` with what `fill` writes. A link is followed to the file it names, which
    // is the one replaced (the link stays a link): the temporary file goes in that file's
    // folder. The new file keeps the mode of the one it replaces. On failure the old file is
    // untouched, no temporary file is left behind, and `error` says why in one line, naming
    // `path`.
    static bool replace(const std::string& path, const filler& fill, std::string& error, const way& how);

    // Replaces `path` with `content`, as replace() does: flushed, and a new file 0644 less
    // the umask, unless `how` says otherwise.
    static bool write(const std::string& path, const std::string& content, std::string& error);
    static bool write(const std::string& path, const std::string& content, std::string& error, const way& how);

    // The file a write of `path` replaces: `path` itself, or for a link the file at its end
    // (whether there is one yet or not), each link read from its own folder. Empty, with
    // errno set to ELOOP, for links that lead round in a circle.
    static std::string endOf(const std::string& path);

    // Whether `name` (a name in the folder of `path`) is one of write()'s temporary files for
    // `path` or for a file kept beside it: ".NAME.saving-PID-XXXXXX" or
    // ".NAME.SOMETHING.saving-PID-XXXXXX"; if so `writer` is the PID of the process that made it.
    static bool isTemporaryOf(const std::string& name, const std::string& path, long& writer);

    // Removes the temporary files of `path` (of the file it links to, for a link) that a
    // write killed half way left behind: only
    // those whose writer is no longer running, so that a save in progress in another
    // launcher keeps its own. Returns how many went.
    static int clearStale(const std::string& path);

    // Renames `path` (the file it links to, for a link, so that the link goes on naming the
    // file that replaces it) to `path`.damaged-YYYYMMDD-HHMMSS (then -2, -3, ... if that is
    // taken) and returns the new name; empty with `error` if it cannot.
    static std::string setAside(const std::string& path, std::time_t when, std::string& error);

    // `base` if nothing has that name, else the first of `base`-2, `base`-3, ... that is free.
    static std::string freeName(const std::string& base);

    // Tests stop or break a read, a lock or a write at a chosen step through this: it is
    // called with the step's name before each step, and a non-zero result makes that step
    // fail with that errno. Null in the launcher.
    static int (*stepHook)(const char* step);
    // Calls stepHook, if there is one; returns what it says (0 to go on).
    static int reach(const char* step);
};

#endif
