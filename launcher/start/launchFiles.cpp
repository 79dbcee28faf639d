// Placing and checking the run's files, before the plug-in is loaded or a window opens.
#include "launchFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "atomicFile.h"
#include "gameLocation.h"
#include "outputPath.h"
#include "pathTools.h"
#include "pictureFile.h"
#include "programExit.h"
#include "videoFormat.h"

bool launchFiles::refuse(int status) {
    failStatus = status;
    return false;
}

// The player's relative file names count from where they started us, not the data folder.
bool launchFiles::placeOne(const std::string& given, std::string& placed) {
    placed.clear();
    if (given.empty()) return true;
    placed = gameLocation::absolute(given);
    if (placed.empty()) problem = "cannot read the current folder to place " + given;
    return !placed.empty();
}

// A file the run writes must have a place to go: a folder to replace it in, or, for a
// device or a link to one, the file itself.
bool launchFiles::writable(const std::string& file) {
    std::string target;
    outputPath::way how = outputPath::plan(file, target, problem);
    if (how == outputPath::way::refused) return false;
    if (how == outputPath::way::inPlace) {
        if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
            problem = "cannot save " + file + ": it is not writable";
            return false;
        }
        if (access(target.c_str(), F_OK) == 0) return true;
    }
    std::string folder = pathTools::parentOf(target);
    struct stat info = {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        problem = "cannot save " + file + ": there is no folder " + folder;
        return false;
    }
    // The file is replaced by a rename, which asks the folder alone: a read-only file in a
    // folder the player may write to is replaced all the same (and keeps its mode).
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        problem = "cannot save " + file + ": the folder " + folder + " is not writable";
        return false;
    }
    // In a shared folder (sticky, as /tmp is) only the owner of a file, or of the folder,
    // may rename over it.
    struct stat there = {};
    uid_t me = geteuid();
    if ((info.st_mode & S_ISVTX) && lstat(target.c_str(), &there) == 0 && me != 0 && there.st_uid != me &&
        info.st_uid != me) {
        problem = "cannot save " + file + ": the file is another user's, in the shared folder " + folder;
        return false;
    }
    return true;
}

bool launchFiles::place(const launchOptions& options) {
    if (!placeOne(options.screenshot, screenshot) || !placeOne(options.snapshots, snapshots) ||
        !placeOne(options.record, record) || !placeOne(options.replay, replay) ||
        !placeOne(options.status, statusFile) || !placeOne(options.video, video))
        return refuse(programExit::failure);
    if (!screenshot.empty() && !writable(screenshot)) return refuse(programExit::failure);
    if (!statusFile.empty() && !writable(statusFile)) return refuse(programExit::failure);
    // What a launcher killed while it replaced one of these left beside it goes now; what a
    // launcher still running writes stays.
    if (!screenshot.empty()) atomicFile::clearStale(screenshot);
    if (!statusFile.empty()) atomicFile::clearStale(statusFile);
    // A recording replaces a file only when asked to: --record typed for --replay must not
    // cost the recording that was meant.
    if (!record.empty() && !options.overwrite && pathTools::exists(record)) {
        problem = "will not record into " + record + ": the file is there already (--overwrite replaces it)";
        return refuse(programExit::failure);
    }
    // A video names its kind by its extension, and is made only where it can be put whole.
    if (!video.empty() && !videoFormat().choose(video, problem)) return refuse(programExit::usage);
    if (!video.empty() && !writable(video)) return refuse(programExit::failure);
    if (!video.empty() && !options.overwrite && pathTools::exists(video)) {
        problem = "will not make the video " + video + ": the file is there already (--overwrite replaces it)";
        return refuse(programExit::failure);
    }
    if (!screenshot.empty() && !pictureFile::supported(screenshot, problem)) return refuse(programExit::usage);
    if (!snapshots.empty() && !pictureFile::supported(snapshots, problem)) return refuse(programExit::usage);
    return true;
}
