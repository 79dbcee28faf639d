// The exports V starts, where they cannot start: the line the viewer shows says why, and no
// export is left to listen to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scratchFolder.h"
#include "videoJobs.h"

TEST(videoJobs, saysWhyAVideoCannotStart) {
    scratchFolder scratch;
    // No folder can be made beneath a plain file, so this fails whatever rights the user has.
    scratch.write("inTheWay", "a file where the videos folder should be\n");
    struct row {
        const char* what;
        std::string recording;
        std::string videos;  // $XDG_VIDEOS_DIR
        std::string said;
    } rows[] = {
        {"a replay without a file", "", scratch / "videos", "this replay has no file to make a video of"},
        {"a file where the folder goes", scratch / "game.rec", scratch / "inTheWay/videos",
         "cannot create the folder " + (scratch / "inTheWay") + ": it is a file, not a folder"},
    };
    const char* before = std::getenv("XDG_VIDEOS_DIR");
    // Copied, because the setenv calls below may make the pointer from getenv invalid.
    std::string kept = before ? before : "";
    for (const row& r : rows) {
        // Set before the jobs are made, so that they find this row's folder.
        setenv("XDG_VIDEOS_DIR", r.videos.c_str(), 1);
        videoJobs jobs;
        // start gives back the reason as text, and a refused export must not count as running or
        // ended.
        EXPECT_EQ(jobs.start(r.recording, scratch / "games/korvath/korvath.so", 0), r.said) << r.what;
        EXPECT_EQ(jobs.running(), 0) << r.what;
        EXPECT_EQ(jobs.ended(), "") << r.what;
    }
    // An unset variable is not the same as an empty one, so each is put back as it was for later
    // tests.
    if (before)
        setenv("XDG_VIDEOS_DIR", kept.c_str(), 1);
    else
        unsetenv("XDG_VIDEOS_DIR");
}
