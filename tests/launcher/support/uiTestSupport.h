// Helpers for the launcher's screen and file tests: a scratch folder removed afterwards,
// environment variables set for one test, files read and written whole, and pixel checks.
#ifndef GAMEHOST_TESTS_UITESTSUPPORT_H
#define GAMEHOST_TESTS_UITESTSUPPORT_H

#include <allegro.h>
#include <dirent.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Names each case of a parameterised test in its output after the case's `what`, with
// every character a test name cannot hold made '_'.
struct caseNamedByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end.
class scratchFolder {
public:
    scratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/gamehost-ui-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) path = name.data();
    }
    ~scratchFolder() {
        if (path.empty()) return;
        // Folders a test made read-only must be writable again to be emptied.
        nftw(path.c_str(), [](const char* p, const struct stat*, int type, struct FTW*) {
            if (type == FTW_D || type == FTW_DP) chmod(p, 0755);
            return 0;
        }, 16, FTW_PHYS);
        nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); },
             16, FTW_DEPTH | FTW_PHYS);
    }
    scratchFolder(const scratchFolder&) = delete;
    scratchFolder& operator=(const scratchFolder&) = delete;
    std::string operator/(const std::string& part) const { return path + "/" + part; }
    std::string path;
};

// Sets (or with a null value unsets) an environment variable until the end of the scope.
class scopedEnv {
public:
    scopedEnv(const char* name, const char* value) : name(name) {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        if (hadOld) oldValue = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    scopedEnv(const char* name, const std::string& value) : scopedEnv(name, value.c_str()) {}
    ~scopedEnv() {
        if (hadOld)
            setenv(name.c_str(), oldValue.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    scopedEnv(const scopedEnv&) = delete;
    scopedEnv& operator=(const scopedEnv&) = delete;

private:
    std::string name, oldValue;
    bool hadOld = false;
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeWhole(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Counts the pixels of colour `colour` in the rectangle.
inline int countColour(BITMAP* bmp, int x, int y, int w, int h, int colour) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (getpixel(bmp, i, j) == colour) ++n;
    return n;
}

// The names in a folder, "." and ".." left out.
inline std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir) return names;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

#endif
