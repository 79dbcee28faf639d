// The box that asks for a name when a score enters the table: typed, or chosen a letter at
// a time the arcade way; Enter keeps it, Esc skips.
#include "nameEntry.h"

#include "keyHints.h"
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
    : place(place), typed(scoreEntry::cleanName(initial)), at(static_cast<int>(typed.size())) {}

const std::string& nameEntry::letters() {
    static const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-";
    return all;
}

// A character goes in at the current place: over the letter there, or after the name.
void nameEntry::put(char c) {
    std::size_t where = static_cast<std::size_t>(at);
    if (where < typed.size()) {
        typed[where] = c;
    } else if (typed.size() < scoreEntry::nameLength) {
        typed += c;
    } else {
        return;
    }
    ++at;
}

void nameEntry::turn(int step) {
    std::size_t where = static_cast<std::size_t>(at);
    const std::string& all = letters();
    int count = static_cast<int>(all.size());
    if (where >= typed.size()) {
        // A new place at the end of the name: Up starts from A, Down from the last letter.
        if (typed.size() >= scoreEntry::nameLength) return;
        typed += step > 0 ? all.front() : all.back();
        return;
    }
    // A typed letter that is not in the list (a small one, a sign) goes on from its capital,
    // or from A.
    char now = typed[where];
    if (now >= 'a' && now <= 'z') now = static_cast<char>(now - 'a' + 'A');
    std::size_t found = all.find(now);
    int index = found == std::string::npos ? (step > 0 ? count - 1 : 0) : static_cast<int>(found);
    typed[where] = all[static_cast<std::size_t>(((index + step) % count + count) % count)];
}

uiAction nameEntry::handle(const uiEvent& event) {
    if (event.type == uiEvent::kind::click) {
        if (event.button != 1) return uiAction::none;
        if (okButton().contains(event.x, event.y)) return uiAction::keep;
        if (skipButton().contains(event.x, event.y)) return uiAction::skip;
        return uiAction::none;
    }
    int size = static_cast<int>(typed.size());
    switch (event.scancode) {
        case KEY_ENTER:
        case KEY_ENTER_PAD: return uiAction::keep;
        case KEY_ESC: return uiAction::skip;
        case KEY_BACKSPACE:
            if (at > 0) {
                typed.erase(static_cast<std::size_t>(at - 1), 1);
                --at;
            }
            return uiAction::none;
        case KEY_UP: turn(+1); return uiAction::none;
        case KEY_DOWN: turn(-1); return uiAction::none;
        case KEY_LEFT:
            if (at > 0) --at;
            return uiAction::none;
        case KEY_RIGHT:
            // On to the place after the name at most, and never past the last place.
            if (at < size && at + 1 < static_cast<int>(scoreEntry::nameLength)) ++at;
            return uiAction::none;
        default: break;
    }
    // A name does not start with a space: cleanName would drop it anyway.
    if (printable(event.ascii) && !(event.ascii == ' ' && at == 0)) put(static_cast<char>(event.ascii));
    return uiAction::none;
}

// Only the best score of all is a new high score; any other place says which it is.
std::string nameEntry::heading() const {
    if (place == 0) return "NEW HIGH SCORE!";
    std::string placed = ordinal(place + 1) + " PLACE!";
    for (char& c : placed) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return placed;
}

void nameEntry::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, heading(), area.centreX(), area.y + 10, 2, uiStyle::yellow(target));
    std::string line = keyHints::nameAsk(device, ordinal(place + 1));
    textout_centre_ex(target, font, line.c_str(), area.centreX(), area.y + 36, uiStyle::white(target), -1);
    uiRect box = field();
    rectfill(target, box.x, box.y, box.right(), box.bottom(), uiStyle::black(target));
    rect(target, box.x, box.y, box.right(), box.bottom(), uiStyle::white(target));
    int textX = box.x + 8;
    std::size_t where = static_cast<std::size_t>(at);
    if (where < typed.size()) {
        // A place gone back to is marked by a band behind its letter, which Up and Down
        // turn, and the letter in yellow.
        int x = textX + at * uiStyle::glyph;
        rectfill(target, x, box.textY() - 1, x + uiStyle::glyph - 1, box.textY() + uiStyle::glyph, uiStyle::band(target));
    }
    // The cursor is a steady underscore: a blinking one would make frames differ.
    std::string shown = typed.size() < scoreEntry::nameLength ? typed + "_" : typed;
    textout_ex(target, font, shown.c_str(), textX, box.textY(), uiStyle::white(target), -1);
    if (where < typed.size())
        textout_ex(target, font, std::string(1, typed[where]).c_str(), textX + at * uiStyle::glyph, box.textY(),
                   uiStyle::yellow(target), -1);
    std::string keys = keyHints::nameKeys(device);
    textout_centre_ex(target, font, keys.c_str(), area.centreX(), area.y + 84, uiStyle::grey(target), -1);
    uiStyle::button(target, okButton(), "OK", okButton().contains(mouseX, mouseY));
    uiStyle::button(target, skipButton(), "Skip", skipButton().contains(mouseX, mouseY));
}
