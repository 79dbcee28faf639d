// "PAUSED" over the frame of a paused game, with the keys that go on and leave as the caller
// says them: from the title P or a click goes on and Esc asks to quit.
#include "pausePanel.h"

void pausePanel::draw(BITMAP* target) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "PAUSED", area.centreX(), area.y + 16, 3, uiStyle::yellow(target));
    if (!goOn.empty()) textout_centre_ex(target, font, goOn.c_str(), area.centreX(), area.y + 58, uiStyle::white(target), -1);
    if (!leave.empty()) textout_centre_ex(target, font, leave.c_str(), area.centreX(), area.y + 76, uiStyle::grey(target), -1);
}

uiAction pausePanel::handle(const uiEvent& event) const {
    if (event.type == uiEvent::kind::click) return uiAction::resume;
    if (event.scancode == KEY_P) return uiAction::resume;
    if (event.scancode == KEY_ESC) return uiAction::quit;
    return uiAction::none;
}
