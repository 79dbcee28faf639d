// Small file-system helpers the launcher's remembered files share: the XDG folders, making
// folders, and the time stamps that name files.
#include "pathTools.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::string pathTools::home() {
    const char* value = std::getenv("HOME");
    if (value && value[0] == '/') return value;
    const struct passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return std::string();
}

std::string pathTools::xdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    std::string base = home();
    if (base.empty()) return std::string();
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    return (base == "/" ? "" : base) + "/" + fallback;
}

bool pathTools::isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool pathTools::exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool pathTools::makeFolders(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no folder given";
        return false;
    }
    // Walks down from the top, so that each folder is made inside one that exists.
    std::string::size_type at = 0;
    while (at != std::string::npos) {
        at = path.find('/', at + 1);
        std::string part = path.substr(0, at);
        if (part.empty() || isFolder(part)) continue;
        if (mkdir(part.c_str(), 0755) == 0) continue;
        int failure = errno;
        if (failure == EEXIST && isFolder(part)) continue;
        // "File exists" would leave the player guessing what is in the way.
        struct stat info;
        std::string why;
        bool linkToNothing = failure == EEXIST && stat(part.c_str(), &info) != 0;
        if (failure != EEXIST)
            why = std::strerror(failure);
        else if (linkToNothing)
            why = "it is a link to nothing, not a folder";
        else if (S_ISREG(info.st_mode))
            why = "it is a file, not a folder";
        else
            why = "something that is not a folder is in the way";
        error = "cannot create the folder " + part + ": " + why;
        // What mkdir -p would have met: a folder made below something that is in the way
        // fails for want of a folder, or of anything at all behind a link to nothing.
        if (failure == EEXIST && (linkToNothing || at != std::string::npos))
            failure = linkToNothing ? ENOENT : ENOTDIR;
        errno = failure;
        return false;
    }
    return true;
}

std::string pathTools::parentOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string pathTools::lastPart(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathTools::safeName(const std::string& name, const std::string& fallback) {
    std::string result = name;
    for (char& c : result) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7f) c = '_';
    }
    if (result.empty() || result == "." || result == "..") return fallback;
    return result;
}

std::string pathTools::fileStamp(std::time_t when) {
    struct tm parts;
    localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}
