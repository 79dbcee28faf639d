// The best and worst games made into videos by gamehost --replay REC --video OUT.
#include "labVideos.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hostSignals.h"

extern char** environ;

bool labVideos::known(const std::string& extension) {
    return extension == "mp4" || extension == "webm" || extension == "gif" || extension == "mkv";
}

bool labVideos::make(const std::string& folder, const std::string& extension, const std::string& runFolder,
                     std::string& error, int& stoppedBy) {
    stoppedBy = 0;
    std::string launcher = runFolder + "/gamehost";
    std::string game = runFolder + "/games/korvath/korvath.so";
    for (const char* which : {"best", "worst"}) {
        std::string recording = folder + "/" + which + ".rec", video = folder + "/" + which + "." + extension;
        std::vector<std::string> args = {launcher, "--game", game, "--replay", recording, "--video", video, "--overwrite"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        // Its final score is the study's already; what goes wrong it says on stderr itself.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int spawned = posix_spawn(&child, launcher.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            error = "cannot start " + launcher + " to make " + video + ": " + std::strerror(spawned);
            return false;
        }
        int status = 0;
        // A Ctrl-C reaches the launcher too (it is in the lab's group) and ends its video
        // cleanly: the lab waits for that, then stops.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (hostSignals::received()) {
            stoppedBy = hostSignals::received();
            error = "stopped while making " + video;
            return false;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = "gamehost could not make the video " + video;
            return false;
        }
    }
    return true;
}
