// The video formats gamehost writes, by extension.
#include "videoFormat.h"

#include <cctype>

#include "pathTools.h"

namespace {

struct formatRow {
    const char* extension;
    const char* container;
    const char* videoCodec;
    const char* audioCodec;
    bool lossless;
    bool paletted;
    int updatesPerFrame;
};

// H.264 and VP9 for sharing, GIF for a page without a player, and FFV1 in Matroska for the
// frames exactly as the game drew them (with the sound in FLAC, lossless too).
const formatRow rows[] = {
    {".mp4", "mp4", "libx264", "aac", false, false, 1},
    {".webm", "webm", "libvpx-vp9", "libopus", false, false, 1},
    {".gif", "gif", "gif", "", false, true, 2},
    {".mkv", "matroska", "ffv1", "flac", true, false, 1},
};

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string videoFormat::known() {
    std::string list;
    for (const formatRow& row : rows) list += (list.empty() ? "" : ", ") + std::string(row.extension);
    return list;
}

bool videoFormat::choose(const std::string& file, std::string& error) {
    std::string name = pathTools::lastPart(file);
    std::string::size_type dot = name.rfind('.');
    std::string asked = dot == std::string::npos || dot == 0 ? std::string() : lowered(name.substr(dot));
    for (const formatRow& row : rows) {
        if (asked != row.extension) continue;
        extension = row.extension;
        container = row.container;
        videoCodec = row.videoCodec;
        audioCodec = row.audioCodec;
        lossless = row.lossless;
        paletted = row.paletted;
        updatesPerFrame = row.updatesPerFrame;
        return true;
    }
    error = "cannot tell the kind of video from the name " + file + ": it should end in " + known();
    return false;
}
