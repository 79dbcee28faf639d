// The high scores shown from the title: the table read afresh, the entries that have a
// recording marked, one of them chosen to watch (the best, at first).
#ifndef GAMEHOST_SCORESPAGE_H
#define GAMEHOST_SCORESPAGE_H

#include <allegro.h>

#include <memory>
#include <string>

#include "gameRecordings.h"
#include "scoreTable.h"
#include "scoreView.h"
#include "uiEvent.h"

class scoresPage {
public:
    // Reads `gameName`'s table and looks for its recordings; false with `warning` when the
    // table did not read whole (what did read shows).
    bool open(const std::string& gameName);
    void close() { table.reset(); }

    // The page's answer: title, watch (the chosen entry), or none.
    uiAction handle(const uiEvent& event);
    void draw(BITMAP* target, int mouseX, int mouseY, inputDevice device = inputDevice::keyboard) const;

    // The chosen entry's recording, after handle() answered watch; empty with `warning`
    // when it has none after all (removed meanwhile).
    std::string chosenFile();
    // The entries with a recording, by place.
    const std::vector<bool>& watchable() const { return pick.watchable; }
    int chosen() const { return pick.chosen; }
    // For the status file: "watchable" with the places (from 1) that can be watched, and
    // "chosen" with the one Enter plays (0: none); a line each.
    std::string status() const;
    // What Enter does, for the status file: "watch N" (the place from 1) or "back".
    std::string focus() const;

    std::string warning;

private:
    std::string game;
    std::unique_ptr<scoreTable> table;
    std::unique_ptr<gameRecordings> recordings;
    scoreView::choice pick;
};

#endif
