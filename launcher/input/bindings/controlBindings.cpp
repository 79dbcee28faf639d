// The keys and gamepad buttons the player plays with, kept in the settings file and changed
// on the Controls page.
#include "controlBindings.h"

#include <allegro.h>

#include <cctype>
#include <cstdlib>

#include "keyNames.h"
#include "launcherSettings.h"
#include "uiStyle.h"

namespace {

// The keys of one group never clash with each other; a pad's buttons in a game are one
// group and its buttons on the launcher's screens another, since they never act at once.
const int keys = 0, padInGame = 1, padOnScreens = 2;

// The table's order is the enum's. The pad's defaults are the usual layout of the pads the
// Linux driver reports (A 0, B 1, X 2, Y 3, the shoulders 4 and 5, Back 6, Start 7).
const controlBindings::row table[] = {
    {controlBindings::up, "up", "Pointer up", false, keys, KEY_UP},
    {controlBindings::down, "down", "Pointer down", false, keys, KEY_DOWN},
    {controlBindings::left, "left", "Pointer left", false, keys, KEY_LEFT},
    {controlBindings::right, "right", "Pointer right", false, keys, KEY_RIGHT},
    {controlBindings::up2, "up2", "Pointer up (also)", false, keys, KEY_W},
    {controlBindings::down2, "down2", "Pointer down (also)", false, keys, KEY_S},
    {controlBindings::left2, "left2", "Pointer left (also)", false, keys, KEY_A},
    {controlBindings::right2, "right2", "Pointer right (also)", false, keys, KEY_D},
    {controlBindings::fine, "fine", "Fine aim (held)", false, keys, KEY_LSHIFT},
    {controlBindings::fireLeft, "fire_left", "Left turret (left button)", false, keys, KEY_Z},
    {controlBindings::fireRight, "fire_right", "Right turret (right button)", false, keys, KEY_X},
    {controlBindings::silo, "silo", "Silo (middle button)", false, keys, KEY_C},
    {controlBindings::padFireLeft, "pad_fire_left", "Pad: left turret", true, padInGame, 0},
    {controlBindings::padFireLeft2, "pad_fire_left2", "Pad: left turret (also)", true, padInGame, 4},
    {controlBindings::padFireRight, "pad_fire_right", "Pad: right turret", true, padInGame, 1},
    {controlBindings::padFireRight2, "pad_fire_right2", "Pad: right turret (also)", true, padInGame, 5},
    {controlBindings::padSilo, "pad_silo", "Pad: silo", true, padInGame, 2},
    {controlBindings::padPause, "pad_pause", "Pad: pause", true, padInGame, 7},
    {controlBindings::padQuit, "pad_quit", "Pad: quit question", true, padInGame, 6},
    {controlBindings::padAccept, "pad_accept", "Pad: accept (screens)", true, padOnScreens, 0},
    {controlBindings::padBack, "pad_back", "Pad: back (screens)", true, padOnScreens, 1},
};
static_assert(sizeof table / sizeof table[0] == controlBindings::actionCount, "one row for each action");

// The launcher's own keys, everywhere: binding one of them would take it from the player.
struct launcherKey {
    int code;
    const char* what;
};
const launcherKey launcherKeys[] = {{KEY_P, "pause"},        {KEY_M, "mute"},         {KEY_ESC, "the quit question"},
                             {KEY_F1, "how to play"}, {KEY_F11, "full screen"}, {KEY_F12, "snapshots"}};

const int buttonLimit = 32;  // Allegro's joystick driver reports no more

// A button as a person writes it: "3" or "button 3", counted from 1.
int readButton(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (digits.compare(0, 6, "button") == 0) digits.erase(0, 6);
    if (digits.empty() || digits.size() > 3) return -1;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    int n = std::atoi(digits.c_str());
    return n >= 1 && n <= buttonLimit ? n - 1 : -1;
}

}  // namespace

const char* const controlBindings::section = "controls";

const controlBindings::row& controlBindings::about(action a) { return table[a]; }

controlBindings::controlBindings() : codes(actionCount), changed(actionCount, false) {
    for (const row& r : table) codes[r.what] = r.fallback;
}

std::string controlBindings::keyName(int scancode) { return keyNames::name(scancode); }

std::string controlBindings::buttonName(int button) { return "button " + std::to_string(button + 1); }

std::string controlBindings::name(action a) const {
    return about(a).pad ? buttonName(codes[a]) : keyName(codes[a]);
}

bool controlBindings::read(const launcherSettings& settings) {
    warning.clear();
    std::vector<std::string> unread;
    std::vector<bool> fromFile(actionCount, false);
    for (const row& r : table) {
        codes[r.what] = r.fallback;
        changed[r.what] = false;
    }
    // Every line first, then the clashes: a file the Controls page wrote may move an action
    // onto the key another action left on a line further down.
    for (const row& r : table) {
        std::string text = settings.entry(section, r.key);
        if (text.empty()) continue;
        int wanted = r.pad ? readButton(text) : keyNames::code(text);
        bool kept = false;
        for (const launcherKey& k : launcherKeys) kept = kept || (!r.pad && k.code == wanted);
        if (wanted < 0 || (!r.pad && wanted == 0) || kept) {
            unread.push_back(std::string(r.key) + " = " + text);
            continue;
        }
        codes[r.what] = wanted;
        fromFile[r.what] = true;
    }
    // A line that clashes goes back to its default, which may clash in turn: until none does.
    for (bool again = true; again;) {
        again = false;
        for (const row& r : table) {
            if (!fromFile[r.what]) continue;
            for (const row& other : table) {
                if (other.what == r.what || other.group != r.group || codes[other.what] != codes[r.what]) continue;
                unread.push_back(std::string(r.key) + " = " + settings.entry(section, r.key));
                codes[r.what] = r.fallback;
                fromFile[r.what] = false;
                again = true;
                break;
            }
        }
    }
    if (unread.empty()) return true;
    warning = "the controls in " + settings.path() + ": " + unread.front() +
              (unread.size() > 1 ? " (and " + std::to_string(unread.size() - 1) + " more)" : std::string()) +
              " names no key or button free for it; using the default, and keeping the line";
    return false;
}

void controlBindings::write(launcherSettings& settings) const {
    for (const row& r : table) {
        if (!changed[r.what]) continue;
        int now = codes[r.what];
        settings.setEntry(section, r.key, now == r.fallback ? std::string() : (r.pad ? std::to_string(now + 1) : keyName(now)));
    }
}

controlBindings::outcome controlBindings::assign(action a, int code, std::string& word) {
    const row& mine = about(a);
    word.clear();
    if (mine.pad ? (code < 0 || code >= buttonLimit) : keyName(code).empty()) {
        word = "That key cannot be used for " + std::string(mine.caption) + ": choose another";
        return outcome::unknown;
    }
    if (!mine.pad) {
        for (const launcherKey& k : launcherKeys) {
            if (k.code != code) continue;
            word = keyName(code) + " is the launcher's key for " + k.what + ": choose another";
            return outcome::reserved;
        }
    }
    if (codes[a] == code) return outcome::unchanged;
    for (const row& other : table) {
        if (other.what == a || other.group != mine.group || codes[other.what] != code) continue;
        word = name(other.what) + " is already " + other.caption + ": choose another, or change that first";
        return outcome::clash;
    }
    codes[a] = code;
    changed[a] = true;
    return outcome::taken;
}

void controlBindings::restoreDefaults() {
    for (const row& r : table) {
        if (codes[r.what] == r.fallback) continue;
        codes[r.what] = r.fallback;
        changed[r.what] = true;
    }
}

bool controlBindings::atDefaults() const {
    for (const row& r : table)
        if (codes[r.what] != r.fallback) return false;
    return true;
}

std::string controlBindings::summary() const {
    auto both = [this](action a, action b) { return name(a) + "/" + name(b); };
    std::string text = "Controls (change them on the title's Controls page, C): the pointer moves with " +
           both(up, up2) + ", " + both(down, down2) + ", " + both(left, left2) + ", " + both(right, right2) +
           " (faster while held; " + name(fine) + " held aims finely); " + name(fireLeft) + " fires the left turret, " +
           name(fireRight) + " the right one, " + name(silo) + " is the middle button (the silo).\n"
           "A gamepad plugged in before the start moves the pointer with its left stick and d-pad; " +
           both(padFireLeft, padFireLeft2) + " fire the left turret, " + both(padFireRight, padFireRight2) +
           " the right one, " + name(padSilo) + " opens the silo, " + name(padPause) + " pauses, " +
           name(padQuit) + " asks the quit question; on the launcher's screens " + name(padAccept) +
           " accepts and " + name(padBack) + " goes back.";
    // Broken into lines as wide as the rest of --help.
    std::string out;
    for (const std::string& line : uiStyle::wrap(text, 86)) out += line + "\n";
    return out;
}

std::string controlBindings::summaryFor(const std::string& settingsPath) {
    controlBindings bindings;
    if (!settingsPath.empty()) {
        launcherSettings settings(settingsPath);
        settings.load();
        bindings.read(settings);
    }
    return bindings.summary();
}
