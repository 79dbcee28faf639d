// "PAUSED" over the dimmed frame of a paused game, with Go on and Quit: P, a click or Go on
// goes on, Esc or Quit asks whether to quit.
#ifndef GAMEHOST_PAUSEPANEL_H
#define GAMEHOST_PAUSEPANEL_H

#include <allegro.h>

#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

class pausePanel {
public:
    // The button under the mouse shows framed red, and so does the choice while the keys
    // or a pad drive the screen.
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    // P, a click anywhere but on Quit: resume. Esc or a click on Quit: quit (the launcher
    // then asks the quit question). Left, Right, Up and Down move the choice between Go on
    // and Quit; Enter takes it.
    uiAction handle(const uiEvent& event);

    // Paused afresh: Go on is chosen.
    void reset() { quitChosen = false; }
    bool quitting() const { return quitChosen; }

    uiRect panel() const { return uiRect(176, 180, 288, 124); }
    uiRect goOnButton() const { return uiRect(204, 228, 104, 24); }
    uiRect quitButton() const { return uiRect(332, 228, 104, 24); }
    int hintY() const { return panel().y + 84; }

private:
    bool quitChosen = false;
};

#endif
