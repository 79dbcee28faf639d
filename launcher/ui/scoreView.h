// The high-score page: a game's top ten, best first, the newest entry marked; and the table
// drawing that the game-over panel shares.
#ifndef GAMEHOST_UI_SCOREVIEW_H
#define GAMEHOST_UI_SCOREVIEW_H

#include <allegro.h>

#include <string>
#include <vector>

#include "scoreTable.h"
#include "uiEvent.h"
#include "uiStyle.h"

class scoreView {
public:
    static constexpr int rowH = 14;
    // Height of a table: its heading and ten rows.
    static constexpr int tableH = rowH * (scoreTable::capacity + 1);
    static constexpr int tableW = 368;

    // `entries` must outlive the view; `highlight` marks that place (-1 for none).
    scoreView(const std::string& gameName, const std::vector<scoreEntry>& entries, int highlight = -1)
        : gameName(gameName), entries(entries), highlight(highlight) {}

    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1) const;

    // Enter, Esc, Space or a click on Back: title.
    uiAction handle(const uiEvent& event) const;

    uiRect panel() const { return uiRect(120, 64, 400, 352); }
    uiRect table() const { return uiRect(136, 144, tableW, tableH); }
    uiRect backButton() const { return uiRect(252, 372, 136, 28); }

    // The table alone, in `area` (at least tableW x tableH): rank, score, name and date
    // columns under a heading; place `highlight` in `highlightColour` (-1: yellow).
    static void drawTable(BITMAP* target, const uiRect& area, const std::vector<scoreEntry>& entries, int highlight,
                          int highlightColour = -1);
    // Where row `place`'s text starts (below the heading row).
    static int rowY(const uiRect& area, int place) { return area.y + rowH * (place + 1); }

private:
    std::string gameName;
    const std::vector<scoreEntry>& entries;
    int highlight;
};

#endif
