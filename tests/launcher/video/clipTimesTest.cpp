// Clip times as a person types them, and the kinds of video by name.
#include <gtest/gtest.h>

#include <string>

#include "clipTimes.h"
#include "videoFormat.h"

// A second is 60 updates, so 12.5 gives 750, and 1:02:03 is 3723 seconds or 223380. A fraction is
// rounded, not cut: 0.016 seconds is 0.96 of an update and becomes 1.
TEST(clipTimes, readsSecondsAndClockTimes) {
    struct row {
        const char* typed;
        long long updates;
    } rows[] = {
        {"0", 0},           {"90", 5400},    {"12.5", 750},      {"1:30", 5400},    {"0:05", 300},
        {"1:02:03", 223380}, {"10:00.25", 36015}, {"0.016", 1}, {"00:00", 0},
    };
    for (const row& r : rows) {
        // Starts at a value no row expects, so the zero rows show that parse really wrote its
        // result.
        long long updates = -1;
        std::string error;
        EXPECT_TRUE(clipTimes::parse(r.typed, updates, error)) << r.typed << ": " << error;
        EXPECT_EQ(updates, r.updates) << r.typed;
    }
}

// After a colon come two digits up to 59, only the last part may have a fraction, and a digit must
// stand before the point. The error quotes what was typed, even when that is empty.
TEST(clipTimes, refusesWhatIsNoTime) {
    for (const char* typed : {"", "-5", "1:75", "1:5", "1::30", "1.5:30", "1:2:3:4", "abc", "5s", ".5", "1.2.3",
                              "99999999999"}) {
        long long updates = 7;
        std::string error;
        EXPECT_FALSE(clipTimes::parse(typed, updates, error)) << typed;
        EXPECT_NE(error.find(std::string("'") + typed + "'"), std::string::npos) << error;
    }
}

// Part seconds are dropped: 59 updates are still 0:00. Hours appear only once reached, as with
// 219660 updates, which are 3661 seconds.
TEST(clipTimes, saysTimesAsAClock) {
    EXPECT_EQ(clipTimes::said(0), "0:00");
    EXPECT_EQ(clipTimes::said(59), "0:00");
    EXPECT_EQ(clipTimes::said(3600), "1:00");
    EXPECT_EQ(clipTimes::said(3600 * 60 + 61 * 60), "1:01:01");
}

// Case does not matter, and a dot in a folder's name is no extension. A gif has no sound and shows
// every second update, so 30 frames a second.
TEST(videoFormat, choosesTheKindByTheExtension) {
    struct row {
        const char* file;
        const char* container;
        const char* video;
        const char* audio;
        bool lossless;
        int updatesPerFrame;
    } rows[] = {
        {"a.mp4", "mp4", "libx264", "aac", false, 1},
        {"dir.v/b.WEBM", "webm", "libvpx-vp9", "libopus", false, 1},
        {"c.gif", "gif", "gif", "", false, 2},
        {"/x/d.Mkv", "matroska", "ffv1", "flac", true, 1},
    };
    for (const row& r : rows) {
        videoFormat format;
        std::string error;
        ASSERT_TRUE(format.choose(r.file, error)) << r.file << ": " << error;
        EXPECT_EQ(format.container, r.container) << r.file;
        EXPECT_EQ(format.videoCodec, r.video) << r.file;
        EXPECT_EQ(format.audioCodec, r.audio) << r.file;
        EXPECT_EQ(format.lossless, r.lossless) << r.file;
        EXPECT_EQ(format.updatesPerFrame, r.updatesPerFrame) << r.file;
    }
    // The ending must follow a name in the last part of the path and be the very last thing there.
    for (const char* file : {"a.avi", "mp4", "a.mp4/", ".mp4", "dir.mp4/clip", "a.mp4.part"}) {
        videoFormat format;
        std::string error;
        EXPECT_FALSE(format.choose(file, error)) << file;
        EXPECT_NE(error.find(".mp4, .webm, .gif, .mkv"), std::string::npos) << error;
    }
}
