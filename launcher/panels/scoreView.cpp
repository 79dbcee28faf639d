// The high-score page: a game's top ten, best first, the newest entry marked, the recorded
// ones marked and chosen to watch; and the table drawing that the game-over panel shares.
#include "scoreView.h"

#include "keyHints.h"

namespace {

// Columns, from the table's left edge: right edges of rank and score, left edges of the rest.
const int rankRight = 32, scoreRight = 120, nameLeft = 144, dateLeft = 264;

}  // namespace

// A small triangle pointing at the row: "this one plays".
static void watchMark(BITMAP* target, int x, int y, int colour) { triangle(target, x, y, x, y + 6, x + 5, y + 3, colour); }

// Scans from the top, so the best-placed recording wins. An empty list gives -1; draw and handle
// both take a result of 0 or more to mean that there is something to watch.
int scoreView::choice::first() const {
    for (std::size_t i = 0; i < watchable.size(); ++i)
        if (watchable[i]) return static_cast<int>(i);
    return -1;
}

void scoreView::drawTable(BITMAP* target, const uiRect& area, const std::vector<scoreEntry>& entries, int highlight,
                          int highlightColour, const std::vector<bool>* watchable) {
    int white = uiStyle::white(target), grey = uiStyle::grey(target);
    // The default is settled here because yellow is a different number in each colour depth, so it
    // needs the target.
    int yellow = highlightColour == -1 ? uiStyle::yellow(target) : highlightColour;
    textout_right_ex(target, font, "#", area.x + rankRight, area.y, grey, -1);
    textout_right_ex(target, font, "SCORE", area.x + scoreRight, area.y, grey, -1);
    textout_ex(target, font, "NAME", area.x + nameLeft, area.y, grey, -1);
    textout_ex(target, font, "DATE", area.x + dateLeft, area.y, grey, -1);
    hline(target, area.x, area.y + 10, area.right(), grey);
    // The message takes the line of the second row, 28 pixels below the top of the area, and no
    // marks are drawn.
    if (entries.empty()) {
        textout_centre_ex(target, font, "No scores yet.", area.centreX(), rowY(area, 1), white, -1);
        return;
    }
    // Entries past tableSize are left out, since tableH has room for that many rows and the
    // heading only.
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(scoreEntry::tableSize); ++i) {
        int place = static_cast<int>(i);
        int y = rowY(area, place);
        int colour = place == highlight ? yellow : white;
        const scoreEntry& e = entries[i];
        textprintf_right_ex(target, font, area.x + rankRight, y, colour, -1, "%d.", place + 1);
        textprintf_right_ex(target, font, area.x + scoreRight, y, colour, -1, "%d", e.score);
        textout_ex(target, font, e.name.c_str(), area.x + nameLeft, y, colour, -1);
        // The day is what a player wants to see; the time stays in the file.
        textout_ex(target, font, e.date.substr(0, 10).c_str(), area.x + dateLeft, y, colour, -1);
        // The list of marks may be shorter than the entries; a place beyond its end counts as
        // unmarked.
        if (watchable && i < watchable->size() && (*watchable)[i]) watchMark(target, area.x - 10, y, uiStyle::green(target));
    }
}

void scoreView::draw(BITMAP* target, int mouseX, int mouseY, inputDevice device) const {
    uiRect area = panel();
    uiStyle::panel(target, area);
    uiStyle::bigText(target, "HIGH SCORES", area.centreX(), area.y + 16, 2, uiStyle::yellow(target));
    // 46 characters of 8 pixels are 368, just the width of the table.
    textout_centre_ex(target, font, uiStyle::fit(gameName, 46).c_str(), area.centreX(), area.y + 46,
                      uiStyle::grey(target), -1);
    bool anyWatchable = pick && pick->first() >= 0;
    // The choice may still be -1 or name a place without a recording; can() refuses both, and no
    // frame is drawn.
    if (anyWatchable && pick->can(pick->chosen)) {
        // Rows meet without overlapping: place 0 covers y 155 to 168 and place 1 starts at 169.
        uiRect chosen = row(pick->chosen);
        rect(target, chosen.x, chosen.y, chosen.right(), chosen.bottom(), uiStyle::green(target));
    }
    drawTable(target, table(), entries, highlight, -1, pick ? &pick->watchable : nullptr);
    int y = table().bottom() + 16;
    if (anyWatchable)
        textout_centre_ex(target, font, "Marked scores can be watched again:", area.centreX(), y, uiStyle::grey(target), -1);
    std::string hint = keyHints::scores(device, anyWatchable);
    textout_centre_ex(target, font, hint.c_str(), area.centreX(), y + 12, uiStyle::grey(target), -1);
    bool backChosen = device != inputDevice::mouse && !anyWatchable;
    uiStyle::button(target, backButton(), "Back", backButton().contains(mouseX, mouseY) || backChosen);
}

// The method is const, yet it moves the choice through the pick pointer. The chosen place thus
// lives with the caller and outlasts a view built for a single event.
uiAction scoreView::handle(const uiEvent& event) const {
    bool watching = pick && pick->first() >= 0;
    if (event.type == uiEvent::kind::key) {
        bool enter = event.scancode == KEY_ENTER || event.scancode == KEY_ENTER_PAD;
        if (watching && (event.scancode == KEY_UP || event.scancode == KEY_DOWN)) {
            // Up and Down go from one marked entry to the next, and stop at either end.
            int step = event.scancode == KEY_UP ? -1 : 1;
            // With places 1 and 4 marked and 1 chosen, Down passes 2 and 3 and stops at 4; another
            // Down finds nothing further and leaves 4 chosen.
            for (int place = pick->chosen + step; place >= 0 && place < static_cast<int>(pick->watchable.size());
                 place += step) {
                if (pick->can(place)) {
                    pick->chosen = place;
                    break;
                }
            }
            // Covers a choice that was not valid to begin with: from -1, Up starts at -2 and the
            // loop never runs, so the first marked entry is taken.
            if (!pick->can(pick->chosen)) pick->chosen = pick->first();
            return uiAction::none;
        }
        // This must come before the test for leaving, which counts Enter too: an Enter that has no
        // valid choice falls through to it and goes back to the title.
        if (enter && watching && pick->can(pick->chosen)) return uiAction::watch;
        bool leave = enter || event.scancode == KEY_ESC || event.scancode == KEY_SPACE;
        return leave ? uiAction::title : uiAction::none;
    }
    // From here on the event is a click, and only the left button counts.
    if (event.button != 1) return uiAction::none;
    if (backButton().contains(event.x, event.y)) return uiAction::title;
    // Testing watching in the condition keeps a null pick from being followed.
    for (int place = 0; watching && place < static_cast<int>(pick->watchable.size()); ++place) {
        if (pick->can(place) && row(place).contains(event.x, event.y)) {
            // Set before answering, because the action carries no place: the caller reads it from
            // the choice.
            pick->chosen = place;
            return uiAction::watch;
        }
    }
    return uiAction::none;
}
