// "PAUSED" over the frame of a paused game, with the keys that go on and leave as the caller
// says them: from the title P or a click goes on and Esc asks to quit.
#ifndef GAMEHOST_PAUSEPANEL_H
#define GAMEHOST_PAUSEPANEL_H

#include <allegro.h>

#include <string>
#include <utility>

#include "uiEvent.h"
#include "uiStyle.h"

class pausePanel {
public:
    pausePanel() = default;
    // The two lines under "PAUSED", for a run whose keys differ (an empty line is left out).
    pausePanel(std::string goOn, std::string leave) : goOn(std::move(goOn)), leave(std::move(leave)) {}

    void draw(BITMAP* target) const;

    // P or any click: resume. Esc: quit (the launcher then asks the quit question).
    uiAction handle(const uiEvent& event) const;

    uiRect panel() const { return uiRect(200, 188, 240, 104); }

private:
    std::string goOn = "P or a click goes on";
    std::string leave = "Esc: quit this game";
};

#endif
