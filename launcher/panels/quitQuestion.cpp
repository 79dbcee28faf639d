// "Quit this game? (Y/N)" over the dimmed frame of a paused game: Y leaves, N or Esc goes on.
#include "quitQuestion.h"

void quitQuestion::draw(BITMAP* target, int mouseX, int mouseY) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    textout_centre_ex(target, font, "Quit this game? (Y/N)", area.centreX(), area.y + 18, uiStyle::yellow(target), -1);
    uiStyle::button(target, yesButton(), "Yes", yesButton().contains(mouseX, mouseY));
    uiStyle::button(target, noButton(), "No", noButton().contains(mouseX, mouseY));
}

uiAction quitQuestion::handle(const uiEvent& event) const {
    if (event.type == uiEvent::kind::click) {
        if (event.button != 1) return uiAction::none;
        if (yesButton().contains(event.x, event.y)) return uiAction::quit;
        if (noButton().contains(event.x, event.y)) return uiAction::resume;
        return uiAction::none;
    }
    if (event.scancode == KEY_Y) return uiAction::quit;
    if (event.scancode == KEY_N || event.scancode == KEY_ESC) return uiAction::resume;
    return uiAction::none;
}
