// Small file-system helpers the launcher's remembered files share: the XDG folders, making
// folders, and the time stamps that name files.
#ifndef GAMEHOST_PATHTOOLS_H
#define GAMEHOST_PATHTOOLS_H

#include <ctime>
#include <string>

class pathTools {
public:
    // The user's home folder: $HOME, else the password database; empty if neither knows.
    static std::string home();

    // An XDG base folder: the variable `variable` if it holds an absolute path (the XDG
    // base-directory rules have relative ones ignored), else home() + "/" + `fallback`.
    // Empty when neither gives an absolute path.
    static std::string xdgFolder(const char* variable, const char* fallback);

    // Creates `path` and every missing folder above it. False with a reason in `error`, and
    // errno as a system call would set it: EEXIST when something that is not a folder holds
    // the name `path` itself, ENOTDIR when it holds the name of a folder above it, ENOENT
    // for a link to nothing on the way.
    static bool makeFolders(const std::string& path, std::string& error);

    static bool isFolder(const std::string& path);
    static bool exists(const std::string& path);

    // Everything before the last '/', "." without one, "/" for a file at the root.
    static std::string parentOf(const std::string& path);
    // Everything after the last '/'.
    static std::string lastPart(const std::string& path);

    // A name that is safe as one folder or file name: '/' and control characters become
    // '_', and names that would mean something else ("", ".", "..") become `fallback`.
    static std::string safeName(const std::string& name, const std::string& fallback);

    // "YYYYMMDD-HHMMSS" of `when` in local time: the part of a file name that says when.
    static std::string fileStamp(std::time_t when);
};

#endif
