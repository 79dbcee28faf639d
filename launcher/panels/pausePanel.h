// "PAUSED" over the dimmed frame of a paused game; P or a click goes on, Esc asks to quit.
#ifndef GAMEHOST_PAUSEPANEL_H
#define GAMEHOST_PAUSEPANEL_H

#include <allegro.h>

#include "uiEvent.h"
#include "uiStyle.h"

class pausePanel {
public:
    void draw(BITMAP* target) const;

    // P or any click: resume. Esc: quit (the launcher then asks the quit question).
    uiAction handle(const uiEvent& event) const;

    uiRect panel() const { return uiRect(200, 188, 240, 104); }
};

#endif
