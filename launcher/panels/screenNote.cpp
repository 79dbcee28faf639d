// A short note over the top of the frame for a while (where a snapshot went, a setting that
// could not be saved), counted in frames so that it behaves the same at any speed.
#include "screenNote.h"

namespace {

const std::size_t widest = 76;  // characters that fit inside the strip

}  // namespace

void screenNote::show(const std::string& text, int frames) {
    if (text.empty()) return;
    note = text;
    left = frames > 0 ? frames : 0;
}

uiRect screenNote::area() const {
    int w = static_cast<int>(uiStyle::fit(note, widest).size()) * uiStyle::glyph + 16;
    return uiRect((uiStyle::screenW - w) / 2, 4, w, 16);
}

void screenNote::draw(BITMAP* target) {
    if (left <= 0) return;
    --left;
    uiRect strip = area();
    uiStyle::panel(target, strip);
    textout_centre_ex(target, font, uiStyle::fit(note, widest).c_str(), strip.centreX(), strip.textY(),
                      uiStyle::white(target), -1);
}
