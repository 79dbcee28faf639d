// Where the plug-in lives and which folder the game's relative data paths start from.
#include "gameLocation.h"

#include "pathTools.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

const char* const defaultGame = "games/korvath/korvath.so";

std::string currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    if (!getcwd(buffer.data(), buffer.size())) return std::string();
    return std::string(buffer.data());
}

}  // namespace

std::string gameLocation::executableFolder() {
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (length <= 0) return std::string();
    return pathTools::parentOf(std::string(buffer.data(), static_cast<size_t>(length)));
}

std::string gameLocation::absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string here = currentFolder();
    return here.empty() ? std::string() : here + "/" + path;
}

bool gameLocation::resolve(const std::string& requested) {
    std::string path;
    if (requested.empty()) {
        std::string folder = executableFolder();
        if (folder.empty()) {
            error = "cannot find the launcher's own folder through /proc/self/exe";
            return false;
        }
        path = folder + "/" + defaultGame;
    } else {
        // Made absolute now, because the working directory changes before the game starts.
        path = absolute(requested);
        if (path.empty()) {
            error = "cannot read the current folder to resolve '" + requested + "'";
            return false;
        }
    }

    // A path that does not resolve is kept as it is: loading it reports the reason.
    char* canonical = realpath(path.c_str(), nullptr);
    if (canonical) {
        path = canonical;
        std::free(canonical);
    }
    pluginPath = path;

    // Games keep their files in games/<name>/ and name them from the folder above that.
    std::string gameFolder = pathTools::parentOf(pluginPath);
    std::string collection = pathTools::parentOf(gameFolder);
    dataRoot = pathTools::lastPart(collection) == "games" ? pathTools::parentOf(collection) : gameFolder;
    return true;
}

std::string gameLocation::withFullPaths(const std::string& message) {
    std::string here = currentFolder();
    if (here.empty()) return message;
    if (here.back() != '/') here += '/';
    auto pathCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-';
    };
    std::string out;
    std::string::size_type at = 0;
    while (at < message.size()) {
        std::string::size_type end = at;
        while (end < message.size() && pathCharacter(message[end])) ++end;
        // A path ends before the punctuation that follows it ("...korvath.dat: object 3").
        std::string::size_type last = end;
        while (last > at && message[last - 1] == '.') --last;
        std::string word = message.substr(at, last - at);
        std::string::size_type slash = word.find('/');
        bool wordStart = at == 0 || std::strchr(" '(\"", message[at - 1]);
        struct stat folder;
        if (wordStart && slash != std::string::npos && slash > 0 &&
            stat((here + word.substr(0, slash)).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
            out += here;
        out += message.substr(at, end - at);
        at = end;
        while (at < message.size() && !pathCharacter(message[at])) out += message[at++];
    }
    return out;
}

std::string gameLocation::startRefusal(const std::string& game, const char* reason) {
    return "cannot start " + (game.empty() ? std::string("the game") : game) + ": " +
           withFullPaths(reason && *reason ? reason : "no reason given");
}
