// "PAUSED" over the dimmed frame of a paused game; P or a click goes on, Esc asks to quit.
#include "pausePanel.h"

void pausePanel::draw(BITMAP* target) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "PAUSED", area.centreX(), area.y + 16, 3, uiStyle::yellow(target));
    textout_centre_ex(target, font, "P or a click goes on", area.centreX(), area.y + 58, uiStyle::white(target), -1);
    textout_centre_ex(target, font, "Esc: quit this game", area.centreX(), area.y + 76, uiStyle::grey(target), -1);
}

uiAction pausePanel::handle(const uiEvent& event) const {
    if (event.type == uiEvent::kind::click) return uiAction::resume;
    if (event.scancode == KEY_P) return uiAction::resume;
    if (event.scancode == KEY_ESC) return uiAction::quit;
    return uiAction::none;
}
