// The high-score page: a game's top ten, best first, the newest entry marked, the entries
// with a recording marked too and one of them chosen to watch; and the table drawing that
// the game-over panel shares.
#ifndef GAMEHOST_SCOREVIEW_H
#define GAMEHOST_SCOREVIEW_H

#include <allegro.h>

#include <string>
#include <vector>

#include "inputDevice.h"
#include "scoreEntry.h"
#include "uiEvent.h"
#include "uiStyle.h"

class scoreView {
public:
    static constexpr int rowH = 14;
    // Height of a table: its heading and ten rows.
    static constexpr int tableH = rowH * (scoreEntry::tableSize + 1);
    static constexpr int tableW = 368;

    // The entries that can be watched (true by place) and the one chosen (-1: none), which
    // the page's keys and clicks move.
    struct choice {
        std::vector<bool> watchable;
        int chosen = -1;
        bool can(int place) const {
            return place >= 0 && place < static_cast<int>(watchable.size()) && watchable[place];
        }
        // The first watchable place, -1 if none.
        int first() const;
    };

    // `entries` (and `pick`, if given) must outlive the view; `highlight` marks that place
    // (-1 for none).
    scoreView(const std::string& gameName, const std::vector<scoreEntry>& entries, int highlight = -1,
              choice* pick = nullptr)
        : gameName(gameName), entries(entries), highlight(highlight), pick(pick) {}

    // With nothing to watch, the keys and a pad see Back chosen: Enter goes back.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    // Esc, Space or a click on Back: title. With entries to watch, Up and Down choose one and
    // Enter or a click on a marked entry answers watch (pick->chosen is the entry); Enter
    // with nothing to watch goes back to the title.
    uiAction handle(const uiEvent& event) const;
    // The row of place `place` in the table, where a click chooses it.
    uiRect row(int place) const { return uiRect(table().x - 14, rowY(table(), place) - 3, table().w + 16, rowH); }

    uiRect panel() const { return uiRect(120, 64, 400, 352); }
    uiRect table() const { return uiRect(136, 144, tableW, tableH); }
    uiRect backButton() const { return uiRect(252, 372, 136, 28); }

    // The table alone, in `area` (at least tableW x tableH): rank, score, name and date
    // columns under a heading; place `highlight` in `highlightColour` (-1: yellow).
    // Places true in `watchable` (if given) get a mark left of the table.
    static void drawTable(BITMAP* target, const uiRect& area, const std::vector<scoreEntry>& entries, int highlight,
                          int highlightColour = -1, const std::vector<bool>* watchable = nullptr);
    // Where row `place`'s text starts (below the heading row).
    static int rowY(const uiRect& area, int place) { return area.y + rowH * (place + 1); }

private:
    std::string gameName;
    const std::vector<scoreEntry>& entries;
    int highlight;
    choice* pick;
};

#endif
