// "Quit this game? (Y/N)" over the dimmed frame of a paused game: Y leaves, N or Esc goes on.
#include "quitQuestion.h"

#include "keyHints.h"

void quitQuestion::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    textout_centre_ex(target, font, "Quit this game? (Y/N)", area.centreX(), area.y + 18, uiStyle::yellow(target), -1);
    bool keys = device != inputDevice::mouse;
    uiStyle::button(target, yesButton(), "Yes", yesButton().contains(mouseX, mouseY) || (keys && yes));
    uiStyle::button(target, noButton(), "No", noButton().contains(mouseX, mouseY) || (keys && !yes));
    std::string hint = keyHints::question(device);
    textout_centre_ex(target, font, hint.c_str(), area.centreX(), hintY(), uiStyle::grey(target), -1);
}

uiAction quitQuestion::handle(const uiEvent& event) {
    if (event.type == uiEvent::kind::click) {
        if (event.button != 1) return uiAction::none;
        if (yesButton().contains(event.x, event.y)) return uiAction::quit;
        if (noButton().contains(event.x, event.y)) return uiAction::resume;
        return uiAction::none;
    }
    switch (event.scancode) {
        case KEY_Y: return uiAction::quit;
        case KEY_N:
        case KEY_ESC: return uiAction::resume;
        // Yes is on the left, No on the right; Up and Down (a stick pushed either way)
        // go to the other one.
        case KEY_LEFT: yes = true; return uiAction::none;
        case KEY_RIGHT: yes = false; return uiAction::none;
        case KEY_UP:
        case KEY_DOWN: yes = !yes; return uiAction::none;
        case KEY_ENTER:
        case KEY_ENTER_PAD: return yes ? uiAction::quit : uiAction::resume;
        default: return uiAction::none;
    }
}
