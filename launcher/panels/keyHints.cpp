// The lines each launcher screen shows about its keys, for the device the player uses.
#include "keyHints.h"

namespace {

// Builds the key lines as plain strings from the arguments alone, with no state between calls. In
// most functions the mouse and gamepad cases return inside the switch, while the keyboard case
// breaks out to the return after it. These two are std::string so that a literal can be joined to
// them with +, which two char pointers do not allow.
const std::string accept = keyHints::padAccept;
const std::string back = keyHints::padBack;

// Lines joined with the three spaces the screens put between two keys.
std::string joined(const std::string& a, const std::string& b) {
    // An empty side takes the separator with it, so a lone hint gets no stray spaces and stays
    // centred; two empty sides give an empty line.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "   " + b;
}

}  // namespace

std::string keyHints::title(inputDevice device, bool options, bool several, bool onButtons) {
    std::string hint;
    switch (device) {
        case inputDevice::mouse:
            hint = options ? "Click < or > to change an option" : "";
            // The mouse ignores `onButtons`, and with neither options nor another game the line is
            // empty.
            return joined(hint, several ? "Click a game to choose it" : "");
        case inputDevice::gamepad:
            // `several` plays no part for a gamepad: its line names no way to change the game.
            if (onButtons) return joined("Left/Right: choose a button   " + accept + ": press it", options ? "Up: options" : "");
            return options ? "Up/Down: choose an option   Left/Right: change it   " + accept + ": play" : "";
        case inputDevice::keyboard: break;
    }
    // The option hint is shorter when the Tab hint follows it: 39 characters instead of 49, so the
    // whole line is 56 rather than 66. With no options and the choice off the buttons, `hint`
    // stays empty and joined returns the Tab hint alone, or nothing.
    if (onButtons)
        hint = joined("Left/Right: choose a button   Enter: press it", options ? "Up: options" : "");
    else if (options)
        hint = several ? "Up/Down: option   Left/Right: change it" : "Up/Down: choose an option   Left/Right: change it";
    return joined(hint, several ? "Tab: next game" : "");
}

std::string keyHints::howTo(inputDevice device, bool lastPage) {
    switch (device) {
        case inputDevice::mouse: return std::string();
        case inputDevice::gamepad:
            // The + binds tighter than ?:, so each branch is a whole line. On the last page accept
            // and back both lead to the title.
            return lastPage ? "Left: page back   " + accept + " or " + back + ": title"
                            : "Left/Right: turn the page   " + accept + ": next   " + back + ": title";
        case inputDevice::keyboard: break;
    }
    return lastPage ? "Left: page back   Enter or Esc: title" : "Left/Right: turn the page   Enter: next   Esc: title";
}

std::string keyHints::scores(inputDevice device, bool watchable) {
    switch (device) {
        case inputDevice::mouse: return watchable ? "Click one to watch it" : std::string();
        case inputDevice::gamepad:
            return watchable ? "Up/Down: choose one   " + accept + ": watch it   " + back + ": back"
                             : accept + " or " + back + ": back";
        case inputDevice::keyboard: break;
    }
    return watchable ? "Up/Down: choose one   Enter: watch it   Esc: back" : "Enter or Esc: back";
}

std::string keyHints::pauseChoice(inputDevice device) {
    switch (device) {
        case inputDevice::mouse: return "A click goes on";
        case inputDevice::gamepad: return "Left/Right: choose   " + accept + ": do it";
        case inputDevice::keyboard: break;
    }
    return "Left/Right: choose   Enter: do it";
}

std::string keyHints::pauseKeys(inputDevice device) {
    // The mouse gets the keyboard's line here, since pauseChoice has already told it what a click
    // does.
    return device == inputDevice::gamepad ? "Start: go on   Back: quit" : "P: go on   Esc: quit this game";
}

std::string keyHints::question(inputDevice device) {
    switch (device) {
        case inputDevice::mouse: return std::string();
        case inputDevice::gamepad: return "Left/Right: choose   " + accept + ": accept   " + back + ": no";
        case inputDevice::keyboard: break;
    }
    // Y and N are not repeated, as quitQuestion::draw shows them in the question itself.
    return "Left/Right: choose   Enter: accept";
}

std::string keyHints::gameOver(inputDevice device) {
    switch (device) {
        case inputDevice::mouse: return "Click Play again or Title";
        case inputDevice::gamepad: return "Left/Right: choose   " + accept + ": accept   " + back + ": title";
        case inputDevice::keyboard: break;
    }
    return "Left/Right: choose   Enter: accept   Esc: title";
}

std::string keyHints::nameAsk(inputDevice device, const std::string& place) {
    // The parentheses are needed because + binds tighter than ?:. `place` is the bare ordinal:
    // "3rd" gives "3rd place. Type your name:".
    return place + (device == inputDevice::gamepad ? " place. Up/Down: a letter" : " place. Type your name:");
}

std::string keyHints::nameKeys(inputDevice device) {
    switch (device) {
        case inputDevice::mouse: return "Type your name, then OK";
        case inputDevice::gamepad: return "Right: next  " + accept + ": keep it  " + back + ": skip";
        case inputDevice::keyboard: break;
    }
    return "Enter keeps it, Esc skips";
}
