// The fuzz targets' scratch folder, and the named files an input may be split into.
#include "fuzzScratch.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Empty until the first fresh() makes the folder, then the same for the whole process: later calls
// only replace the "input" folder inside it.
std::string root;

// A non-zero return ends nftw's walk, so the first entry that cannot be removed leaves the rest
// standing; fresh() then faults, since folder() cannot make a folder that still exists.
int removeOne(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void removeTree(const std::string& path) {
    // Depth first, not following links: a link an input made points out of the folder.
    if (fuzzScratch::exists(path)) nftw(path.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

void removeRoot() {
    if (!root.empty()) removeTree(root);
}

}  // namespace

std::string fuzzScratch::fresh() {
    if (root.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvath-fuzz-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with its own
        // closing zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) fault("cannot make a scratch folder from " + pattern);
        root = name.data();
        // Registered once, as root is set only here. A fault() ends in abort, which runs no exit
        // handlers, so the folder then stays on disk.
        std::atexit(removeRoot);
    }
    std::string here = root + "/input";
    removeTree(here);
    folder(here);
    return here;
}

void fuzzScratch::write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fault("cannot write " + path + ": " + std::strerror(errno));
    // A short write still goes on to fclose, which can itself fail when buffered bytes reach the
    // disk.
    bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !whole) fault("cannot write " + path);
}

void fuzzScratch::folder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0) fault("cannot make " + path + ": " + std::strerror(errno));
}

bool fuzzScratch::exists(const std::string& path) {
    struct stat st;
    // lstat looks at a link itself, so a link pointing nowhere still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> fuzzScratch::namesIn(const std::string& path, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    // A folder that cannot be opened gives an empty list, not a fault.
    if (!dir) return names;
    while (struct dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 && name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, std::string>> fuzzScratch::split(const std::uint8_t* data, std::size_t size,
                                                                    const std::string& firstName) {
    std::vector<std::pair<std::string, std::string>> parts;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string open = "==> ", close = " <==";
    std::string name = firstName, body;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, (end == std::string::npos ? text.size() : end) - at);
        // The length test keeps the two marks from sharing a space: "==> <==" has 7 characters,
        // under the 8 needed, and stays body text.
        if (line.size() >= open.size() + close.size() && line.compare(0, open.size(), open) == 0 &&
            line.compare(line.size() - close.size(), close.size(), close) == 0) {
            // An empty part still under firstName is dropped when nothing came before it; later
            // parts are kept even when empty.
            if (!body.empty() || !parts.empty() || name != firstName) parts.emplace_back(name, body);
            name = line.substr(open.size(), line.size() - open.size() - close.size());
            body.clear();
        } else {
            body.append(text, at, next - at);
        }
        at = next;
    }
    // Added unconditionally, so an empty input gives one empty part named firstName.
    parts.emplace_back(name, body);
    return parts;
}

std::string fuzzScratch::join(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string text;
    // Each part but the last must end in a line break, or split() will not see the next header at
    // a line start.
    for (const auto& part : parts) text += "==> " + part.first + " <==\n" + part.second;
    return text;
}

void fuzzScratch::fault(const std::string& what) {
    std::fprintf(stderr, "fuzz target fault: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}
