// The high-score page: a game's top ten, best first, the newest entry marked; and the table
// drawing that the game-over panel shares.
#include "scoreView.h"

namespace {

// Columns, from the table's left edge: right edges of rank and score, left edges of the rest.
const int rankRight = 32, scoreRight = 120, nameLeft = 144, dateLeft = 264;

}  // namespace

void scoreView::drawTable(BITMAP* target, const uiRect& area, const std::vector<scoreEntry>& entries, int highlight,
                          int highlightColour) {
    int white = uiStyle::white(target), grey = uiStyle::grey(target);
    int yellow = highlightColour == -1 ? uiStyle::yellow(target) : highlightColour;
    textout_right_ex(target, font, "#", area.x + rankRight, area.y, grey, -1);
    textout_right_ex(target, font, "SCORE", area.x + scoreRight, area.y, grey, -1);
    textout_ex(target, font, "NAME", area.x + nameLeft, area.y, grey, -1);
    textout_ex(target, font, "DATE", area.x + dateLeft, area.y, grey, -1);
    hline(target, area.x, area.y + 10, area.right(), grey);
    if (entries.empty()) {
        textout_centre_ex(target, font, "No scores yet.", area.centreX(), rowY(area, 1), white, -1);
        return;
    }
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(scoreTable::capacity); ++i) {
        int place = static_cast<int>(i);
        int y = rowY(area, place);
        int colour = place == highlight ? yellow : white;
        const scoreEntry& e = entries[i];
        textprintf_right_ex(target, font, area.x + rankRight, y, colour, -1, "%d.", place + 1);
        textprintf_right_ex(target, font, area.x + scoreRight, y, colour, -1, "%d", e.score);
        textout_ex(target, font, e.name.c_str(), area.x + nameLeft, y, colour, -1);
        // The day is what a player wants to see; the time stays in the file.
        textout_ex(target, font, e.date.substr(0, 10).c_str(), area.x + dateLeft, y, colour, -1);
    }
}

void scoreView::draw(BITMAP* target, int mouseX, int mouseY) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "HIGH SCORES", area.centreX(), area.y + 16, 2, uiStyle::yellow(target));
    textout_centre_ex(target, font, uiStyle::fit(gameName, 46).c_str(), area.centreX(), area.y + 46,
                      uiStyle::grey(target), -1);
    drawTable(target, table(), entries, highlight);
    uiStyle::button(target, backButton(), "Back", backButton().contains(mouseX, mouseY));
}

uiAction scoreView::handle(const uiEvent& event) const {
    if (event.type == uiEvent::kind::key) {
        bool leave = event.scancode == KEY_ENTER || event.scancode == KEY_ENTER_PAD || event.scancode == KEY_ESC ||
                     event.scancode == KEY_SPACE;
        return leave ? uiAction::title : uiAction::none;
    }
    return event.button == 1 && backButton().contains(event.x, event.y) ? uiAction::title : uiAction::none;
}
