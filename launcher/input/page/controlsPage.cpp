// The Controls page, reached from the title: the keys and pad buttons, changed one at a time.
#include "controlsPage.h"

#include <algorithm>

namespace {

// Runs a list whose line numbers are the action numbers, followed by two extra lines, so the
// selected line doubles as the action to bind. Choosing an action line starts a wait; the next new
// key or pad button goes through the binding table, which accepts or refuses it, and the wait ends
// either way. Buffered keys and clicks move and choose, while the polled key state supplies the
// key to bind. An accepted binding raises a flag that the frame's poll turns into a write to the
// settings.
const int defaultsLine = controlBindings::actionCount;
const int backLine = controlBindings::actionCount + 1;

bool has(const std::vector<int>& codes, int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

}  // namespace

void controlsPage::open() {
    selected = 0;
    wait(false);
    said.clear();
    wasDown.clear();
}

bool controlsPage::takeChanged() {
    bool was = changed;
    changed = false;
    return was;
}

// The two extra lines are dealt with first, so a wait only ever starts on a real action. The
// selection is set before wait(), which looks at the chosen action to tell a pad button from a
// key.
uiAction controlsPage::choose(int index) {
    selected = index;
    said.clear();
    if (index == backLine) return uiAction::title;
    if (index == defaultsLine) {
        bindings.restoreDefaults();
        changed = true;
        said = "Every key and button is back at its default";
        return uiAction::none;
    }
    wait(true);
    said = controlBindings::isPad(chosenAction()) ? "Press the new pad button (Esc: keep the old one)"
                                                  : "Press the new key (Esc: keep the old one)";
    return uiAction::none;
}

void controlsPage::bind(int code) {
    // The wait ends before the outcome is known, so after a refusal the player has to choose the
    // line again.
    wait(false);
    std::string word;
    switch (bindings.assign(chosenAction(), code, word)) {
        case controlBindings::outcome::taken:
            changed = true;
            said = std::string(controlBindings::about(chosenAction()).caption) + ": " + bindings.name(chosenAction());
            break;
        case controlBindings::outcome::unchanged:
            said.clear();
            break;
        // A clash, a reserved key or an unknown one changes nothing, so the flag stays down and
        // the page shows the reason given by assign().
        default:
            said = word;
            break;
    }
}

uiAction controlsPage::handle(const uiEvent& event) {
    // Clicks are dropped too, which keeps the selection on the action being bound until the wait
    // is over.
    if (waiting) return uiAction::none;
    if (event.type == uiEvent::kind::click) {
        if (event.button != 1) return uiAction::none;
        for (int i = 0; i < lineCount(); ++i)
            if (line(i).contains(event.x, event.y)) return choose(i);
        return uiAction::none;
    }
    switch (event.scancode) {
        case KEY_UP: selected = std::max(0, selected - 1); return uiAction::none;
        case KEY_DOWN: selected = std::min(lineCount() - 1, selected + 1); return uiAction::none;
        case KEY_HOME: selected = 0; return uiAction::none;
        case KEY_END: selected = backLine; return uiAction::none;
        case KEY_ENTER:
        case KEY_ENTER_PAD:
        case KEY_SPACE: return choose(selected);
        case KEY_ESC: return uiAction::title;
        default: return uiAction::none;
    }
}

void controlsPage::keysDown(const std::vector<int>& down) {
    // Only a key that goes down after the wait began counts: the Enter that chose the line
    // is still held when the wait starts.
    if (waiting) {
        for (int code : down) {
            if (has(wasDown, code)) continue;
            // Tested before any binding, so Esc also gives up a wait for a pad button, where other
            // keys do nothing.
            if (code == KEY_ESC) {
                wait(false);
                said.clear();
            } else if (!controlBindings::isPad(chosenAction())) {
                bind(code);
            }
            // Only the first new key in the list is looked at; poll() lists them in rising code
            // order.
            break;
        }
    }
    // Kept up to date outside a wait as well, so that a key seen held before the wait is not taken
    // for a new one.
    wasDown = down;
}

void controlsPage::wait(bool on) {
    waiting = on;
    // Ending a wait passes false whatever line is selected, without asking about an action.
    if (pointer) pointer->holdPadKeys(on && controlBindings::isPad(chosenAction()));
}

bool controlsPage::poll(const gamepad* pad, launcherSettings* settings) {
    std::vector<int> down;
    for (int code = 1; code < KEY_MAX && keyboard_driver; ++code)
        if (key[code]) down.push_back(code);
    keysDown(down);
    // Button numbers start at 0, so only a negative answer means none. The keys went first: an Esc
    // in the same frame has already ended the wait, and the button is then ignored.
    if (pad && pad->firstPressed() >= 0) padButton(pad->firstPressed());
    // Asked after both keys and buttons, so a binding made in this frame is written in this frame.
    if (!takeChanged() || !settings) return false;
    bindings.write(*settings);
    return true;
}

void controlsPage::padButton(int button) {
    if (waitingForPad()) bind(button);
}

std::string controlsPage::status() const {
    // The extra lines are ruled out before about() is asked, as they are not actions.
    std::string what = selected == defaultsLine ? "defaults" : selected == backLine ? "back" : controlBindings::about(chosenAction()).key;
    return what + (waiting ? " waiting" : "") + (said.empty() ? "" : " | " + said);
}

void controlsPage::draw(BITMAP* target, int mouseX, int mouseY) const {
    uiRect area(16, 12, 608, 456);
    uiStyle::panel(target, area);
    textout_centre_ex(target, font, "CONTROLS", area.centreX(), 24, uiStyle::yellow(target), -1);
    for (int i = 0; i < lineCount(); ++i) {
        uiRect r = line(i);
        bool hover = r.contains(mouseX, mouseY);
        if (i == selected) rectfill(target, r.x, r.y, r.right(), r.bottom(), uiStyle::band(target));
        if (hover && i != selected) rect(target, r.x, r.y, r.right(), r.bottom(), uiStyle::red(target));
        int y = r.textY();
        if (i == defaultsLine) {
            textout_ex(target, font, "Back to the defaults", r.x + 8, y, uiStyle::green(target), -1);
        } else if (i == backLine) {
            textout_ex(target, font, "Back to the title (Esc)", r.x + 8, y, uiStyle::green(target), -1);
        } else {
            auto a = static_cast<controlBindings::action>(i);
            textout_ex(target, font, controlBindings::about(a).caption, r.x + 8, y, uiStyle::white(target), -1);
            std::string shown = waiting && i == selected ? "..." : bindings.name(a);
            textout_ex(target, font, shown.c_str(), r.x + 360, y, uiStyle::yellow(target), -1);
        }
    }
    // The row just past the last one serves only as a position: 21 actions make 23 lines, so it
    // starts at 44 + 23 * 16 = 412, the message sits at 418 and the help at 434, inside the panel
    // that ends at 468. Each further action pushes both down by 16.
    int wordY = line(lineCount()).y + 6;
    if (!said.empty())
        textout_centre_ex(target, font, uiStyle::fit(said, 74).c_str(), area.centreX(), wordY, uiStyle::yellow(target), -1);
    textout_centre_ex(target, font, "Up/Down choose, Enter or a click changes, Esc back", area.centreX(), wordY + 16,
                      uiStyle::grey(target), -1);
}
