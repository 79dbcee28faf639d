// The box that asks for a name when a score enters the table: up to 12 printable
// characters from the keyboard, Enter keeps it, Esc skips.
#include "nameEntry.h"

#include "scoreEntry.h"

namespace {

bool printable(int c) { return c >= 0x20 && c <= 0x7e; }

std::string ordinal(int n) {
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

}  // namespace

nameEntry::nameEntry(int place, const std::string& initial)
    : place(place), typed(scoreEntry::cleanName(initial)) {}

uiAction nameEntry::handle(const uiEvent& event) {
    if (event.type == uiEvent::kind::click) {
        if (event.button != 1) return uiAction::none;
        if (okButton().contains(event.x, event.y)) return uiAction::keep;
        if (skipButton().contains(event.x, event.y)) return uiAction::skip;
        return uiAction::none;
    }
    switch (event.scancode) {
        case KEY_ENTER:
        case KEY_ENTER_PAD: return uiAction::keep;
        case KEY_ESC: return uiAction::skip;
        case KEY_BACKSPACE:
            if (!typed.empty()) typed.pop_back();
            return uiAction::none;
        default: break;
    }
    // A name does not start with a space: cleanName would drop it anyway.
    bool room = typed.size() < scoreEntry::nameLength;
    if (printable(event.ascii) && room && !(event.ascii == ' ' && typed.empty()))
        typed += static_cast<char>(event.ascii);
    return uiAction::none;
}

// Only the best score of all is a new high score; any other place says which it is.
std::string nameEntry::heading() const {
    if (place == 0) return "NEW HIGH SCORE!";
    std::string placed = ordinal(place + 1) + " PLACE!";
    for (char& c : placed) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return placed;
}

void nameEntry::draw(BITMAP* target, int mouseX, int mouseY) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, heading(), area.centreX(), area.y + 10, 2, uiStyle::yellow(target));
    std::string line = ordinal(place + 1) + " place. Type your name:";
    textout_centre_ex(target, font, line.c_str(), area.centreX(), area.y + 36, uiStyle::white(target), -1);
    uiRect box = field();
    rectfill(target, box.x, box.y, box.right(), box.bottom(), uiStyle::black(target));
    rect(target, box.x, box.y, box.right(), box.bottom(), uiStyle::white(target));
    // The cursor is a steady underscore: a blinking one would make frames differ.
    std::string shown = typed.size() < scoreEntry::nameLength ? typed + "_" : typed;
    textout_ex(target, font, shown.c_str(), box.x + 8, box.textY(), uiStyle::white(target), -1);
    textout_centre_ex(target, font, "Enter keeps it, Esc skips", area.centreX(), area.y + 84,
                      uiStyle::grey(target), -1);
    uiStyle::button(target, okButton(), "OK", okButton().contains(mouseX, mouseY));
    uiStyle::button(target, skipButton(), "Skip", skipButton().contains(mouseX, mouseY));
}
