// A picture (F12, --screenshot) that cannot be written says the kernel's own reason, such as
// a full disk or a file size limit, not the "Bad address" Allegro puts in its place.
#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictureFile.h"
#include "uiTestSupport.h"

namespace {

struct writeFault {
    const char* what;
    const char* name;     // the file saved, in a scratch folder
    bool toFullDevice;    // the name is a link to /dev/full
    long sizeLimit;       // RLIMIT_FSIZE for the save, with SIGXFSZ ignored; -1 none
    const char* says;
};

class pictureWriteFaults : public ::testing::TestWithParam<writeFault> {};

TEST_P(pictureWriteFaults, SayTheRealCause) {
    const writeFault& c = GetParam();
    scratchFolder folder;
    std::string path = folder / c.name;
    if (c.toFullDevice) {
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    }
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit only in a child: the test's own files stay writable.
        close(pipeEnds[0]);
        if (c.sizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {static_cast<rlim_t>(c.sizeLimit), static_cast<rlim_t>(c.sizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        }
        // Noise, so that no format packs it into less than a few of Allegro's buffers.
        BITMAP* picture = create_bitmap_ex(32, 200, 150);
        std::srand(7);
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
                putpixel(picture, x, y, makecol32(std::rand() % 256, std::rand() % 256, std::rand() % 256));
        std::string error;
        bool saved = pictureFile::save(path, picture, error);
        destroy_bitmap(picture);
        if (write(pipeEnds[1], error.data(), error.size()) < 0) _exit(4);
        _exit(saved ? 5 : 0);
    }
    close(pipeEnds[1]);
    std::string error;
    char part[256];
    for (ssize_t n; (n = read(pipeEnds[0], part, sizeof part)) > 0;) error.append(part, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saved all the same";
    EXPECT_EQ(error, "cannot save the picture " + path + ": " + c.says);
    // Nothing is left beside the name but what was there.
    EXPECT_EQ(listFolder(folder.path).size(), c.toFullDevice ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    pictureFile, pictureWriteFaults,
    ::testing::Values(writeFault{"bitmapPastASizeLimit", "shot.bmp", false, 4096, "File too large"},
                      writeFault{"pngPastASizeLimit", "shot.png", false, 1024, "File too large"},
                      writeFault{"bitmapOnAFullDevice", "full.bmp", true, -1, "No space left on device"},
                      writeFault{"pcxOnAFullDevice", "full.pcx", true, -1, "No space left on device"}),
    [](const ::testing::TestParamInfo<writeFault>& info) { return std::string(info.param.what); });

}  // namespace
