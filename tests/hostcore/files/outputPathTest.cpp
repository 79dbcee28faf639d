// The status file replaced whole under a temporary name of its own: a file of the player's
// that happens to bear the old fixed temporary name is never touched, and two launchers given
// one --status never meet on one temporary file, so neither ever fails to write.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outputPath.h"

namespace {

class statusFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/outputPathTest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }

    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeAll(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        DIR* dir = opendir(root.c_str());
        while (struct dirent* entry = dir ? readdir(dir) : nullptr) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") found.push_back(name);
        }
        if (dir) closedir(dir);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string root;
};

TEST_F(statusFolder, filesOfThePlayersBesideItAreNeverTouched) {
    // The names a status file or a picture was once written through.
    writeAll(root + "/status.new", "the player's own notes");
    writeAll(root + "/.status", "a hidden file of the player's");
    std::string error;
    for (int update = 1; update <= 3; ++update)
        ASSERT_TRUE(outputPath::write(root + "/status", "updates " + std::to_string(update) + "\n", error)) << error;
    EXPECT_EQ(readAll(root + "/status"), "updates 3\n");
    EXPECT_EQ(readAll(root + "/status.new"), "the player's own notes");
    EXPECT_EQ(readAll(root + "/.status"), "a hidden file of the player's");
    EXPECT_EQ(names(), (std::vector<std::string>{".status", "status", "status.new"}));
}

TEST_F(statusFolder, aReadOnlyStatusFileIsReplacedAndKeepsItsMode) {
    writeAll(root + "/status", "updates 0\n");
    ASSERT_EQ(chmod((root + "/status").c_str(), 0444), 0);
    std::string error;
    ASSERT_TRUE(outputPath::write(root + "/status", "updates 1\n", error)) << error;
    EXPECT_EQ(readAll(root + "/status"), "updates 1\n");
    struct stat info;
    ASSERT_EQ(stat((root + "/status").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// Two launchers, each writing its status many times over into the same file: every write
// of both goes through, and the file always holds one whole status.
TEST_F(statusFolder, twoWritersOfOneStatusFileNeverFail) {
    const std::string path = root + "/status";
    const int writes = 1500;
    const std::string texts[2] = {std::string(300, 'a') + "\n", std::string(500, 'b') + "\n"};
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int failed = 0;
            std::string error;
            for (int i = 0; i < writes; ++i)
                if (!outputPath::write(path, texts[w], error)) ++failed;
            _exit(failed > 0 ? 1 : 0);
        }
    }
    for (pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed in writer " << writer;
    }
    std::string now = readAll(path);
    EXPECT_TRUE(now == texts[0] || now == texts[1]) << now.size() << " bytes";
    EXPECT_EQ(names(), (std::vector<std::string>{"status"}));
}

}  // namespace
