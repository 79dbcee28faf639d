// Faults for the file tests: a read, lock or write broken at a chosen step, a save killed at
// a chosen step in a child process, the umask set for one test, and the temporary files a
// folder holds.
#ifndef GAMEHOST_TESTS_FILEFAULTS_H
#define GAMEHOST_TESTS_FILEFAULTS_H

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "atomicFile.h"
#include "uiTestSupport.h"

// Answers atomicFile's steps with `answer` (0 goes on, an errno breaks the step) until the
// end of the scope.
class scopedSteps {
public:
    explicit scopedSteps(std::function<int(const std::string&)> answer) {
        current() = std::move(answer);
        atomicFile::stepHook = &call;
    }
    ~scopedSteps() {
        atomicFile::stepHook = nullptr;
        current() = nullptr;
    }
    scopedSteps(const scopedSteps&) = delete;
    scopedSteps& operator=(const scopedSteps&) = delete;

private:
    static std::function<int(const std::string&)>& current() {
        static std::function<int(const std::string&)> answer;
        return answer;
    }
    static int call(const char* step) { return current() ? current()(step) : 0; }
};

// Sets the umask until the end of the scope.
class scopedUmask {
public:
    explicit scopedUmask(mode_t mask) : old(umask(mask)) {}
    ~scopedUmask() { umask(old); }
    scopedUmask(const scopedUmask&) = delete;
    scopedUmask& operator=(const scopedUmask&) = delete;

private:
    mode_t old;
};

inline mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// How a child that ran `work` ended.
struct childEnd {
    bool killed = false;  // by SIGKILL
    int status = -1;      // its exit status, when it was not killed
};

// Runs `work` in a child process that kills itself as it reaches its `stop`th step (counting
// from 1). The child's own exit status is 0 when `work` returns true.
inline childEnd runKilledAt(int stop, const std::function<bool()>& work) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int reached = 0;
        scopedSteps steps([&](const std::string&) {
            if (++reached == stop) raise(SIGKILL);
            return 0;
        });
        bool ok = work();
        _exit(ok ? 0 : 3);
    }
    childEnd end;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return end;
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    return end;
}

// A process ID that was in use a moment ago and is no longer: a launcher that died.
inline long deadProcess() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<long>(child);
}

// The names in `folder` that are write()'s temporary files for `path`.
inline std::vector<std::string> temporariesOf(const std::string& folder, const std::string& path) {
    std::vector<std::string> found;
    for (const std::string& name : listFolder(folder)) {
        long writer = 0;
        if (atomicFile::isTemporaryOf(name, path, writer)) found.push_back(name);
    }
    return found;
}

// Hidden files in `folder` other than lock files: what a write left behind.
inline std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : listFolder(folder)) {
        bool lock = name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
        if (name[0] == '.' && !lock) found.push_back(name);
    }
    return found;
}

// The names in `folder`, sorted.
inline std::vector<std::string> sortedFolder(const std::string& folder) {
    std::vector<std::string> names = listFolder(folder);
    std::sort(names.begin(), names.end());
    return names;
}

#endif
