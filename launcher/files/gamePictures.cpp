// The pictures the launcher shows of a game it has not started: its icon (GetIconFile, in
// the game's folder) and its emblem (a picture named EMBLEM in the datafile beside the
// plug-in, <plug-in name>.dat), each optional.
#include "gamePictures.h"

#include <cctype>
#include <vector>

#include "pathTools.h"

namespace {

// Larger than any datafile a game ships holds: a count or a size beyond these is a
// damaged file, and the walk stops there without reading on.
const long mostObjects = 100000;
const long longestProperty = 64 * 1024;
const int mostProperties = 64;
const long largestPicture = 64L * 1024 * 1024;

// A copy the launcher owns, so the datafile object can go at once.
BITMAP* copyOf(BITMAP* picture) {
    BITMAP* copy = create_bitmap_ex(bitmap_color_depth(picture), picture->w, picture->h);
    if (copy) blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    return copy;
}

bool namesAnEmblem(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("EMBLEM") != std::string::npos;
}

// A big-endian word of the file; false at its end or on a read error.
bool word(PACKFILE* f, long& out) {
    out = pack_mgetl(f);
    return !pack_ferror(f) && !(out == EOF && pack_feof(f));
}

}  // namespace

std::string gamePictures::datafileFor(const std::string& pluginPath) {
    std::string name = pathTools::lastPart(pluginPath);
    std::string::size_type dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return pathTools::parentOf(pluginPath) + "/" + name + ".dat";
}

// The datafile's top level, object by object as Allegro writes it: the object's
// properties ("prop", kind, size, text), its type, the size it takes in the file and the
// size it unpacks to, then its bytes, which are skipped unread (a file packed as a whole
// is unpacked by Allegro as it is read, so there a skip reads through). The game has
// checked the file by the time the title is made; the walk still stops at the first size
// that cannot be right.
std::string gamePictures::emblemName(const std::string& path) {
    PACKFILE* f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (!f) return std::string();
    std::string found;
    long magic = 0, count = 0;
    if (word(f, magic) && magic == DAT_MAGIC && word(f, count) && count >= 0 && count <= mostObjects) {
        for (long i = 0; i < count && found.empty(); ++i) {
            std::string name;
            bool named = false, whole = true;
            int properties = 0;
            long type = 0;
            if (!word(f, type)) break;
            while (whole && type == DAT_PROPERTY) {
                long kind = 0, size = 0;
                whole = word(f, kind) && word(f, size) && size >= 0 && size <= longestProperty &&
                        ++properties <= mostProperties;
                std::vector<char> text(static_cast<std::size_t>(whole ? size : 0));
                if (whole && size > 0) whole = pack_fread(text.data(), size, f) == size;
                // Allegro answers a property asked for with the first of its kind.
                if (whole && kind == DAT_NAME && !named) {
                    name.assign(text.begin(), text.end());
                    named = true;
                }
                whole = whole && word(f, type);
            }
            long stored = 0, unpacked = 0;
            if (!whole || !word(f, stored) || !word(f, unpacked) || stored < 0) break;
            if (type != DAT_BITMAP || !namesAnEmblem(name)) {
                if (pack_fseek(f, stored) != 0) break;
                continue;
            }
            // The emblem's bytes must all be there: Allegro would read a picture cut short
            // to its end all the same, from whatever a read past the end gives.
            if (stored > largestPicture) break;
            std::vector<char> bytes(static_cast<std::size_t>(stored));
            if (stored > 0 && pack_fread(bytes.data(), stored, f) == stored) found = name;
        }
    }
    pack_fclose(f);
    return found;
}

void gamePictures::clear() {
    if (icon) destroy_bitmap(icon);
    if (emblem) destroy_bitmap(emblem);
    icon = emblem = nullptr;
}

void gamePictures::load(const std::string& pluginPath, const char* iconFile) {
    clear();
    if (iconFile && *iconFile) {
        std::string path = iconFile[0] == '/' ? iconFile : pathTools::parentOf(pluginPath) + "/" + iconFile;
        if (pathTools::exists(path)) icon = load_bitmap(path.c_str(), nullptr);
    }
    std::string datafile = datafileFor(pluginPath);
    if (!pathTools::exists(datafile)) return;
    std::string name = emblemName(datafile);
    if (name.empty()) return;
    // Allegro finds the object by the same name, the first so named, as the walk did.
    DATAFILE* object = load_datafile_object(datafile.c_str(), name.c_str());
    if (!object) return;
    if (object->type == DAT_BITMAP && object->dat) emblem = copyOf(static_cast<BITMAP*>(object->dat));
    unload_datafile_object(object);
}
