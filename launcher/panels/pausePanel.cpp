// "PAUSED" over the frame of a paused game: Go on and Quit from the title, or the run's own
// keys without it.
#include "pausePanel.h"

#include "keyHints.h"

// Shows the pause box and turns events into resume or quit for the caller to act on. The two
// methods share `quitChosen`: handle moves it with the arrows and reads it on Enter, and draw
// frames the matching button. A plain panel stops after its own lines of text.
void pausePanel::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "PAUSED", area.centreX(), area.y + 14, 3, uiStyle::yellow(target));
    if (plain) {
        if (!goOn.empty()) textout_centre_ex(target, font, goOn.c_str(), area.centreX(), area.y + 60, uiStyle::white(target), -1);
        if (!leave.empty()) textout_centre_ex(target, font, leave.c_str(), area.centreX(), area.y + 80, uiStyle::grey(target), -1);
        return;
    }
    // For the mouse only the button under it is framed; with keys or a pad the choice is framed as
    // well, so both buttons can be red at once.
    bool keys = device != inputDevice::mouse;
    uiStyle::button(target, goOnButton(), "Go on", goOnButton().contains(mouseX, mouseY) || (keys && !quitChosen));
    uiStyle::button(target, quitButton(), "Quit", quitButton().contains(mouseX, mouseY) || (keys && quitChosen));
    std::string choice = keyHints::pauseChoice(device), more = keyHints::pauseKeys(device);
    textout_centre_ex(target, font, choice.c_str(), area.centreX(), hintY(), uiStyle::white(target), -1);
    textout_centre_ex(target, font, more.c_str(), area.centreX(), hintY() + 14, uiStyle::grey(target), -1);
}

uiAction pausePanel::handle(const uiEvent& event) {
    // The conditions group before ?:, so only button 1 on Quit quits; another button there resumes
    // like a click elsewhere.
    if (event.type == uiEvent::kind::click)
        return event.button == 1 && quitButton().contains(event.x, event.y) ? uiAction::quit : uiAction::resume;
    switch (event.scancode) {
        case KEY_P: return uiAction::resume;
        case KEY_ESC: return uiAction::quit;
        case KEY_LEFT: quitChosen = false; return uiAction::none;
        case KEY_RIGHT: quitChosen = true; return uiAction::none;
        case KEY_UP:
        // With two choices, either direction means the other one.
        case KEY_DOWN: quitChosen = !quitChosen; return uiAction::none;
        case KEY_ENTER:
        case KEY_ENTER_PAD: return quitChosen ? uiAction::quit : uiAction::resume;
        default: return uiAction::none;
    }
}
