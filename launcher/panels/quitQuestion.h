// "Quit this game? (Y/N)" over the dimmed frame of a paused game: Y leaves, N or Esc goes on;
// or Left/Right choose Yes or No (No at first) and Enter takes the choice.
#ifndef GAMEHOST_QUITQUESTION_H
#define GAMEHOST_QUITQUESTION_H

#include <allegro.h>

#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

class quitQuestion {
public:
    // The button under the mouse shows framed red, and so does the choice while the keys
    // or a pad drive the screen.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    // Y or a click on Yes: quit. N, Esc or a click on No: resume. Left chooses Yes, Right
    // No, Up and Down the other one; Enter takes the choice. Anything else: none, so that a
    // stray key or click cannot end a game.
    uiAction handle(const uiEvent& event);

    // Asked afresh: No is chosen, so that Enter pressed in haste plays on.
    void reset() { yes = false; }
    bool yesChosen() const { return yes; }

    uiRect panel() const { return uiRect(152, 196, 336, 100); }
    uiRect yesButton() const { return uiRect(204, 240, 104, 28); }
    uiRect noButton() const { return uiRect(332, 240, 104, 28); }
    int hintY() const { return panel().y + 82; }

private:
    bool yes = false;
};

#endif
