// The frame loop's status file: its pace, and the picture's digest taken only when written.
#include "loopStatus.h"

#include "frameDigest.h"
#include "outputPath.h"

namespace {

constexpr std::chrono::milliseconds pace(20);

// pictureText() returns a reference, so this must outlive the call.
const std::string none = "none";

}  // namespace

bool loopStatus::due(bool finalWrite) {
    if (file.empty()) return false;
    if (everyFrame || finalWrite) {
        behind = false;
        return true;
    }
    auto now = std::chrono::steady_clock::now();
    // A write 5 ms after the last is put off, one at 20 ms goes ahead; writtenOnce lets the first
    // through whatever the clock reads.
    if (writtenOnce && now - written < pace) {
        behind = true;
        return false;
    }
    written = now;
    writtenOnce = true;
    behind = false;
    return true;
}

const std::string& loopStatus::pictureText(BITMAP* buffer) {
    if (pictureAt < 0) return none;
    // Empty since drawn() cleared it: each frame is digested once at most, however often this is
    // called.
    if (picture.empty()) picture = std::to_string(pictureAt) + " " + frameDigest::text(buffer);
    return picture;
}

void loopStatus::write(const std::string& text) const {
    std::string ignored;
    outputPath::write(file, text, ignored);
}
