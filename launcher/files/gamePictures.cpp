// The pictures the launcher shows of a game it has not started: its icon (GetIconFile, in
// the game's folder) and its emblem (a picture named EMBLEM in the datafile beside the
// plug-in, <plug-in name>.dat), each optional.
#include "gamePictures.h"

#include <cctype>

#include "pathTools.h"

namespace {

// A copy the launcher owns, so the datafile can go at once.
BITMAP* copyOf(BITMAP* picture) {
    BITMAP* copy = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
    if (copy) blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    return copy;
}

bool namesAnEmblem(const char* name) {
    std::string upper = name ? name : "";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("EMBLEM") != std::string::npos;
}

}  // namespace

std::string gamePictures::datafileFor(const std::string& pluginPath) {
    std::string name = pathTools::lastPart(pluginPath);
    std::string::size_type dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return pathTools::parentOf(pluginPath) + "/" + name + ".dat";
}

void gamePictures::clear() {
    if (icon) destroy_bitmap(icon);
    if (emblem) destroy_bitmap(emblem);
    icon = emblem = nullptr;
    releaseDatafile();
}

void gamePictures::releaseDatafile() {
    if (data) unload_datafile(data);
    data = nullptr;
}

void gamePictures::load(const std::string& pluginPath, const char* iconFile) {
    clear();
    if (iconFile && *iconFile) {
        std::string path = iconFile[0] == '/' ? iconFile : pathTools::parentOf(pluginPath) + "/" + iconFile;
        if (pathTools::exists(path)) icon = load_bitmap(path.c_str(), nullptr);
    }
    std::string datafile = datafileFor(pluginPath);
    if (!pathTools::exists(datafile)) return;
    data = load_datafile(datafile.c_str());
    if (!data) return;
    for (DATAFILE* object = data; object->type != DAT_END; ++object) {
        if (object->type != DAT_BITMAP || !namesAnEmblem(get_datafile_property(object, DAT_NAME))) continue;
        emblem = copyOf(static_cast<BITMAP*>(object->dat));
        break;
    }
}
