// "Quit this game? (Y/N)" over the dimmed frame of a paused game: Y leaves, N or Esc goes on.
#ifndef GAMEHOST_QUITQUESTION_H
#define GAMEHOST_QUITQUESTION_H

#include <allegro.h>

#include "uiEvent.h"
#include "uiStyle.h"

class quitQuestion {
public:
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1) const;

    // Y or a click on Yes: quit. N, Esc or a click on No: resume. Anything else: none,
    // so that a stray key or click cannot end a game.
    uiAction handle(const uiEvent& event) const;

    uiRect panel() const { return uiRect(176, 196, 288, 88); }
    uiRect yesButton() const { return uiRect(204, 240, 104, 28); }
    uiRect noButton() const { return uiRect(332, 240, 104, 28); }
};

#endif
