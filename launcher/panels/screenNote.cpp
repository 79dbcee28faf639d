// A short note over the top of the frame for a while (where a snapshot went, a setting that
// could not be saved), counted in frames so that it behaves the same at any speed.
#include "screenNote.h"

#include <algorithm>

namespace {

const int margin = 8;  // between the strip and the edges of its room, and its text and frame

}  // namespace

void screenNote::show(const std::string& text, int frames) {
    if (text.empty()) return;
    note = text;
    left = frames > 0 ? frames : 0;
}

std::vector<std::string> screenNote::lines(int rightEdge) const {
    std::size_t widest = static_cast<std::size_t>(std::max(1, (rightEdge - 2 * margin - 2 * margin) / uiStyle::glyph));
    std::vector<std::string> wrapped = uiStyle::wrap(note, widest);
    if (static_cast<int>(wrapped.size()) > mostLines) {
        wrapped.resize(mostLines);
        wrapped.back() = uiStyle::fit(wrapped.back() + "...", widest);
    }
    return wrapped;
}

uiRect screenNote::area(int rightEdge) const {
    std::size_t longest = 0;
    std::vector<std::string> shown = lines(rightEdge);
    for (const std::string& line : shown) longest = std::max(longest, line.size());
    int w = static_cast<int>(longest) * uiStyle::glyph + 2 * margin;
    int h = 16 + 10 * (static_cast<int>(shown.size()) - 1);
    return uiRect((rightEdge - w) / 2, 4, w, h);
}

void screenNote::draw(BITMAP* target, int rightEdge) {
    if (left <= 0) return;
    --left;
    uiRect strip = area(rightEdge);
    uiStyle::panel(target, strip);
    std::vector<std::string> shown = lines(rightEdge);
    for (std::size_t i = 0; i < shown.size(); ++i)
        textout_centre_ex(target, font, shown[i].c_str(), strip.centreX(), strip.textY() - 5 * (static_cast<int>(shown.size()) - 1) + 10 * static_cast<int>(i),
                          uiStyle::white(target), -1);
}
