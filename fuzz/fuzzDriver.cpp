// Runs a fuzz target once on every file named, or on every file in each folder named: how
// the ordinary build replays the seed corpus and every input that once crashed, without
// libFuzzer. A fault aborts with the file's name already printed.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The files of a folder in name order, so that every run replays in the same order;
// README files say what a folder holds and are no input.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (struct dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name[0] == '.' || name == "README.md") continue;
            if (!isFolder(folder + "/" + name)) files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> inputs;
    bool allThere = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (isFolder(arg)) {
            std::vector<std::string> files = filesIn(arg);
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (std::ifstream(arg)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", arg.c_str());
            allThere = false;
        }
    }
    for (const std::string& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "running %s (%zu bytes)\n", path.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed without a fault\n", inputs.size());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay: the seed corpus was not made\n");
        return 1;
    }
    return allThere ? 0 : 1;
}
