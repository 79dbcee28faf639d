// A snapshot never replaces an earlier one: each gets a name of its own.
#include "playerSnapshot.h"

#include <ctime>

#include "pathTools.h"
#include "pictureFile.h"
#include "snapshotPlace.h"

std::string playerSnapshot::take(BITMAP* frame, const std::string& gameName) {
    std::string name = pathTools::safeName(gameName, "game");
    std::string data = pathTools::xdgFolder("XDG_DATA_HOME", ".local/share");
    std::string folder = snapshotPlace::folder(data.empty() ? std::string() : data + "/gamehost/" + name);
    if (folder.empty()) return "No folder to save a snapshot in";
    std::string file = snapshotPlace::freeName(folder, name, std::time(nullptr));
    std::string why;
    return pictureFile::save(file, frame, why) ? "Saved " + file : why;
}
