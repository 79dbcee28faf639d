// A video made in the background by a second gamehost, detached from the window's.
#include "videoJob.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "pathTools.h"

std::string videoJob::placeFor(const std::string& game, std::time_t when) {
    std::string folder = pathTools::xdgFolder("XDG_VIDEOS_DIR", "Videos");
    if (folder.empty()) return folder;
    std::string base = folder + "/" + pathTools::safeName(game, "game") + "-" + pathTools::fileStamp(when);
    // freeName numbers the name itself; the extension goes after the number.
    std::string name = base;
    for (int n = 2; pathTools::exists(name + ".mp4"); ++n) name = base + "-" + std::to_string(n);
    return name + ".mp4";
}

bool videoJob::start(const std::string& recording, const std::string& plugin, const std::string& out,
                     std::string& error) {
    if (!pathTools::makeFolders(pathTools::parentOf(out), error)) return false;
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        error = std::string("cannot find the launcher to make the video: ") + std::strerror(errno);
        return false;
    }
    self[length] = '\0';
    // Everything the new process needs is made before the fork: after it, in a process with
    // Allegro's threads, only plain system calls are safe.
    std::vector<std::string> args = {self, "--game", plugin, "--replay", recording, "--video", out};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start the video: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // A grandchild does the work, so that nobody has to wait for it: the child leaves
        // at once, and the window's launcher reaps it here.
        setsid();
        if (fork() != 0) _exit(0);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
