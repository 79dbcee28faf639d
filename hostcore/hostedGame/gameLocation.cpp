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

// The install's places, relative to its programs' folder: the build says where they are.
#if !defined(KORVATH_PLUGIN_FROM_PROGRAM) || !defined(KORVATH_DATA_FROM_PROGRAM)
#error "the build names the installed plug-in and data root (packaging/installDirs.cmake)"
#endif

// The real name of what `path` names; empty when it is not there.
std::string realPath(const std::string& path) {
    char* canonical = realpath(path.c_str(), nullptr);
    if (!canonical) return std::string();
    std::string out = canonical;
    std::free(canonical);
    return out;
}

// `path` with its links and ".." taken out; a missing file by its folder's real path, so that
// it is still named plainly where it was looked for; `path` as it is when neither is there.
std::string canonicalOr(const std::string& path) {
    std::string whole = realPath(path);
    if (!whole.empty()) return whole;
    std::string folder = realPath(pathTools::parentOf(path));
    if (folder.empty()) return path;
    return (folder == "/" ? folder : folder + "/") + pathTools::lastPart(path);
}

std::string currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    if (!getcwd(buffer.data(), buffer.size())) return std::string();
    return std::string(buffer.data());
}

}  // namespace

std::string gameLocation::executable() {
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (length <= 0) return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string gameLocation::executableFolder() {
    std::string self = executable();
    return self.empty() ? self : pathTools::parentOf(self);
}

std::string gameLocation::absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string here = currentFolder();
    return here.empty() ? std::string() : here + "/" + path;
}

const char* gameLocation::pluginFromProgram() { return KORVATH_PLUGIN_FROM_PROGRAM; }

const char* gameLocation::dataRootFromProgram() { return KORVATH_DATA_FROM_PROGRAM; }

bool gameLocation::installed(const std::string& programFolder) {
    return !pathTools::isFolder(programFolder + "/games");
}

std::string gameLocation::dataRootFor(const std::string& programFolder) {
    if (!installed(programFolder)) return programFolder;
    return canonicalOr(programFolder + "/" + dataRootFromProgram());
}

bool gameLocation::resolve(const std::string& requested) {
    std::string folder = executableFolder();
    if (requested.empty() && folder.empty()) {
        error = "cannot find the launcher's own folder through /proc/self/exe";
        return false;
    }
    return resolve(requested, folder);
}

bool gameLocation::resolve(const std::string& requested, const std::string& programFolder) {
    std::string path;
    if (requested.empty()) {
        path = programFolder + "/" + (installed(programFolder) ? pluginFromProgram() : defaultGame);
    } else {
        // Made absolute now, because the working directory changes before the game starts.
        path = absolute(requested);
        if (path.empty()) {
            error = "cannot read the current folder to resolve '" + requested + "'";
            return false;
        }
    }

    // A path that does not resolve is kept as it is: loading it reports the reason. The
    // installed one is named without the way up from the programs' folder.
    std::string real = realPath(path);
    pluginPath = !real.empty() ? real : requested.empty() ? canonicalOr(path) : path;
    companionPath = pluginPath;

    // The installed plug-in, however it was named, has its data where the install put it.
    std::string gameFolder = pathTools::parentOf(pluginPath);
    if (!programFolder.empty() && installed(programFolder) &&
        gameFolder == pathTools::parentOf(canonicalOr(programFolder + "/" + pluginFromProgram()))) {
        dataRoot = dataRootFor(programFolder);
        companionPath = dataRoot + "/games/" + pathTools::lastPart(gameFolder) + "/" + pathTools::lastPart(pluginPath);
        return true;
    }
    // Games keep their files in games/<name>/ and name them from the folder above that.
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
