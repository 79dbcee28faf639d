// The recordings of games played from the title: their names, and the bound on the ones no
// high score keeps.
#include "gameRecordings.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pathTools.h"

namespace {

const char* const playingPrefix = "playing-";
const char* const extension = ".rec";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size() || count == 0) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "YYYYMMDDTHHMMSSZ": the moment in the names of finished recordings, in UTC as the table's dates.
std::string moment(const std::string& isoDate) {
    // Only the form the table writes: YYYY-MM-DDTHH:MM:SSZ.
    if (isoDate.size() != 20 || isoDate[4] != '-' || isoDate[7] != '-' || isoDate[10] != 'T' || isoDate[13] != ':' ||
        isoDate[16] != ':' || isoDate[19] != 'Z')
        return std::string();
    std::string out;
    for (char c : isoDate)
        if (c != '-' && c != ':') out += c;
    if (!allDigits(out, 0, 8) || !allDigits(out, 9, 6)) return std::string();
    return out;
}

// A finished game's name: YYYYMMDDTHHMMSSZ-SCORE.rec (the score may be negative).
bool finishedName(const std::string& name) {
    if (!endsWith(name, extension) || name.size() < 16 + 2 + 4) return false;
    if (!allDigits(name, 0, 8) || name[8] != 'T' || !allDigits(name, 9, 6) || name[15] != 'Z' || name[16] != '-')
        return false;
    std::size_t from = name[17] == '-' ? 18 : 17;
    return allDigits(name, from, name.size() - 4 - from);
}

// The launcher playing into "playing-PID-N.rec", if that process is still there.
bool stillPlayed(const std::string& name) {
    std::size_t start = std::strlen(playingPrefix);
    std::size_t dash = name.find('-', start);
    if (dash == std::string::npos || !allDigits(name, start, dash - start) || dash - start > 9) return false;
    pid_t pid = static_cast<pid_t>(std::atol(name.substr(start, dash - start).c_str()));
    if (pid <= 0 || pid == getpid()) return false;
    return kill(pid, 0) == 0 || errno == EPERM;
}

struct recordingFile {
    std::string path;
    std::time_t changed;
    long long bytes;
    std::string name;
};

}  // namespace

std::string gameRecordings::folderFor(const std::string& game) {
    std::string table = scoreTable::defaultPath(game);
    return table.empty() ? std::string() : pathTools::parentOf(table) + "/recordings";
}

bool gameRecordings::prepare() {
    if (where.empty()) {
        error = "there is no home folder to keep recordings in";
        return false;
    }
    std::string why;
    if (!pathTools::makeFolders(where, why)) {
        error = "cannot keep recordings in " + where + ": " + why;
        return false;
    }
    return true;
}

std::string gameRecordings::playingPath(unsigned number) const {
    return where + "/" + playingPrefix + std::to_string(getpid()) + "-" + std::to_string(number) + extension;
}

std::string gameRecordings::finishedPath(std::time_t ended, int score) const {
    return where + "/" + moment(scoreTable::isoDate(ended)) + "-" + std::to_string(score) + extension;
}

std::string gameRecordings::fileOf(const scoreEntry& entry) const {
    std::string when = moment(entry.date);
    if (when.empty() || where.empty()) return std::string();
    return where + "/" + when + "-" + std::to_string(entry.score) + extension;
}

bool gameRecordings::has(const scoreEntry& entry) const {
    std::string file = fileOf(entry);
    struct stat info = {};
    return !file.empty() && stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<bool> gameRecordings::watchable(const std::vector<scoreEntry>& table) const {
    std::vector<bool> marks;
    for (const scoreEntry& entry : table) marks.push_back(has(entry));
    return marks;
}

std::string gameRecordings::ofPlace(const std::vector<scoreEntry>& table, int rank, const std::string& gameTitle) {
    int count = static_cast<int>(table.size());
    if (count == 0) {
        error = "there are no high scores of " + gameTitle + " yet";
        return std::string();
    }
    if (rank < 0 || rank >= count) {
        error = "there is no entry " + std::to_string(rank + 1) + " in the high scores of " + gameTitle + ": it has " +
                std::to_string(count) + (count == 1 ? " entry" : " entries");
        return std::string();
    }
    const scoreEntry& entry = table[rank];
    std::string which = "entry " + std::to_string(rank + 1) + " of the high scores of " + gameTitle + " (" +
                        std::to_string(entry.score) + ", " + entry.name + ")";
    if (!has(entry)) {
        error = which + " has no recording: " +
                (fileOf(entry).empty() ? std::string("its date has no time to find one by") : "it is not in " + where);
        return std::string();
    }
    return fileOf(entry);
}

namespace {

// The errors of a file system, or a folder, that has no hard links: a rename does instead.
bool noHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == ENOSYS || error == EMLINK || error == EOPNOTSUPP ||
           error == ENOTSUP;
}

// Renames `from` to `to` in the folder `dir` unless `to` is there; 0, or the errno. Where the
// kernel or the file system cannot refuse to replace, a look first does (and another
// launcher taking that very name between the look and the rename is the one loss left).
int renameFresh(int dir, const char* from, const char* to) {
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat info = {};
    if (fstatat(dir, to, &info, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return renameat(dir, from, dir, to) == 0 ? 0 : errno;
}

// A folder held open while names are given in it.
struct openFolder {
    int fd;
    explicit openFolder(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~openFolder() {
        if (fd >= 0) ::close(fd);
    }
    openFolder(const openFolder&) = delete;
    openFolder& operator=(const openFolder&) = delete;
    int get() const { return fd; }
};

}  // namespace

std::string gameRecordings::keep(const std::string& written, std::time_t& ended, int score) {
    error.clear();
    std::string name = pathTools::lastPart(written);
    auto kept = [&](int later, const std::string& named) {
        ended += later;
        return named;
    };
    auto stays = [&](const std::string& why) {
        error = "this game's recording could not be kept: " + why + "; it stays as " + written +
                " until later games push it out";
        return written;
    };
    // Names within the folder, so that only the folder's own path must fit the system's limit.
    openFolder dir(where);
    if (dir.get() < 0) return stays("cannot open " + where + ": " + std::strerror(errno));
    bool linking = true;
    for (int later = 0; later < 60; ++later) {
        std::string named = finishedPath(ended + later, score);
        // A name no one could open by its path cannot be watched from its entry.
        if (named.size() >= PATH_MAX)
            return stays("its name " + named.substr(0, 60) + "... would be longer than the system takes (" +
                         std::to_string(PATH_MAX - 1) + " bytes)");
        std::string target = pathTools::lastPart(named);
        int failure = 0;
        // link() never replaces what is there, as a plain rename() would.
        if (linking) {
            if (linkat(dir.get(), name.c_str(), dir.get(), target.c_str(), 0) == 0) {
                unlinkat(dir.get(), name.c_str(), 0);
                return kept(later, named);
            }
            failure = errno;
            linking = !noHardLinks(failure);
        }
        if (!linking) {
            failure = renameFresh(dir.get(), name.c_str(), target.c_str());
            if (failure == 0) return kept(later, named);
        }
        if (failure != EEXIST) return stays("cannot name it " + named + ": " + std::strerror(failure));
    }
    return stays("every name for its end and score in the minute after it is taken");
}

int gameRecordings::prune(const std::vector<scoreEntry>& table, const std::string& newest) const {
    DIR* dir = opendir(where.c_str());
    if (!dir) return 0;
    std::vector<std::string> kept;
    for (const scoreEntry& entry : table) kept.push_back(pathTools::lastPart(fileOf(entry)));
    std::vector<recordingFile> others;
    while (dirent* found = readdir(dir)) {
        std::string name = found->d_name;
        bool playing = name.compare(0, std::strlen(playingPrefix), playingPrefix) == 0 && endsWith(name, extension);
        if (!playing && !finishedName(name)) continue;
        if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
        if (playing && stillPlayed(name)) continue;
        std::string path = where + "/" + name;
        struct stat info = {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        others.push_back({path, info.st_mtime, static_cast<long long>(info.st_size), name});
    }
    closedir(dir);
    // Newest first; the same second is ordered by name, which for finished games is their end.
    std::sort(others.begin(), others.end(), [](const recordingFile& a, const recordingFile& b) {
        return a.changed != b.changed ? a.changed > b.changed : a.name > b.name;
    });
    int count = 0, removed = 0;
    long long bytes = 0;
    for (const recordingFile& file : others) {
        if (file.path == newest) {
            ++count;
            bytes += file.bytes;
        }
    }
    // Once one game does not fit, every older one goes too: the oldest are removed first.
    bool full = false;
    for (const recordingFile& file : others) {
        if (file.path == newest) continue;
        full = full || count + 1 > keptGames || bytes + file.bytes > keptBytes;
        if (!full) {
            ++count;
            bytes += file.bytes;
        } else if (unlink(file.path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

void gameRecordings::listScores(std::FILE* out, const std::string& gameTitle, const std::string& gameName,
                                std::string& warning) {
    scoreTable table(scoreTable::defaultPath(gameName));
    warning = table.load() ? std::string() : table.warning;
    std::vector<bool> watchable = gameRecordings(folderFor(gameName)).watchable(table.entries());
    table.list(out, gameTitle, &watchable);
}
