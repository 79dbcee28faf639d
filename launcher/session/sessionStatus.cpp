// The status file the launcher rewrites every frame for scripts: what the session shows,
// one fact a line, in the order scripts have always read it.
#include "sessionStatus.h"

#include "outputPath.h"

std::string sessionStatus::text(const facts& now) {
    std::string out = std::string("state ") + now.stage + "\n";
    out += "updates " + std::to_string(now.updates) + "\n";
    out += "score " + std::to_string(now.score) + "\n";
    // Position, then the button bits as one number: x 10, y 20 and buttons 1 give "mouse 10 20 1".
    out += "mouse " + std::to_string(now.mouse.x) + " " + std::to_string(now.mouse.y) + " " +
           std::to_string(now.mouse.buttons) + "\n";
    out += "scale " + std::to_string(now.scale) + "\n";
    out += std::string("screen ") + (now.fullScreen ? "full" : "window") + "\n";
    out += "note " + now.note + "\n";
    out += std::string("sound ") + (now.noSoundDevice ? "none" : "device") + (now.muted ? " muted" : "") + "\n";
    out += "title " + now.title + "\n";
    out += "picture " + (now.picture.empty() ? std::string("none") : now.picture) + "\n";
    out += "demo " + now.demo + "\n";
    out += std::string("attract ") + now.attract + "\n";
    // Added as it is, so the text must bring its own line ends; empty adds no line. The play
    // session also passes the Controls page's line through here.
    out += now.scores;
    for (const auto& choice : now.options) out += "option " + choice.first + " " + choice.second + "\n";
    out += "focus " + now.focus + "\n";
    // Indexed by the enum's value, so the names must keep inputDevice's order, and a new device
    // needs one here or the lookup runs past the end.
    static const char* const devices[] = {"mouse", "keyboard", "gamepad"};
    out += std::string("device ") + devices[static_cast<int>(now.device)] + "\n";
    return out;
}

void sessionStatus::write(const std::string& path, const facts& now) {
    std::string ignored;
    // The reason for a failure is dropped, and the session simply writes again next frame.
    outputPath::write(path, text(now), ignored);
}
