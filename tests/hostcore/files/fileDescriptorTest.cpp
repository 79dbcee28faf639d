// A buffer handed to fileDescriptor::writeAll arrives whole, in order, with every part
// counted; a descriptor that takes nothing makes it fail with the reason in errno.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "fileDescriptor.h"

TEST(fileDescriptorTest, aBufferLargerThanThePipeArrivesWholeAndCounted) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // A small pipe, so that the kernel takes the buffer in many parts.
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    std::string sent;
    for (int i = 0; sent.size() < 300000; ++i) sent += std::to_string(i) + ",";
    std::string received;
    std::thread reader([&] {
        char chunk[1000];
        ssize_t n;
        while ((n = read(ends[0], chunk, sizeof chunk)) != 0) {
            if (n > 0) received.append(chunk, static_cast<std::size_t>(n));
            if (n < 0 && errno != EINTR) break;
        }
    });
    std::atomic<std::size_t> progress{5};
    bool whole = fileDescriptor::writeAll(ends[1], sent.data(), sent.size(), &progress);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_TRUE(whole);
    EXPECT_EQ(received, sent);
    EXPECT_EQ(progress.load(), sent.size() + 5);  // added to what was there
}

TEST(fileDescriptorTest, aDescriptorThatTakesNothingFailsWithTheReason) {
    const struct {
        const char* what;
        const char* path;
        int flags;
        int reason;
    } cases[] = {
        {"a full disk", "/dev/full", O_WRONLY, ENOSPC},
        {"a file open only for reading", "/dev/null", O_RDONLY, EBADF},
    };
    for (const auto& c : cases) {
        int fd = open(c.path, c.flags | O_CLOEXEC);
        ASSERT_GE(fd, 0) << c.path;
        std::atomic<std::size_t> progress{0};
        errno = 0;
        EXPECT_FALSE(fileDescriptor::writeAll(fd, std::string("twelve bytes"))) << c.what;
        EXPECT_EQ(errno, c.reason) << c.what;
        errno = 0;
        EXPECT_FALSE(fileDescriptor::writeAll(fd, "abc", 3, &progress)) << c.what;
        EXPECT_EQ(errno, c.reason) << c.what;
        EXPECT_EQ(progress.load(), 0u) << c.what;
        close(fd);
    }
    // Nothing to write is written at once, even where nothing could be.
    EXPECT_TRUE(fileDescriptor::writeAll(-1, std::string()));
}
