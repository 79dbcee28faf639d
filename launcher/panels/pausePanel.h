// "PAUSED" over the frame of a paused game. From the title it has Go on and Quit: P, a click
// or Go on goes on, Esc or Quit asks whether to quit. A run without the title (a game started
// with --no-title, a recording's own pause) has no buttons and says its own keys instead.
#ifndef GAMEHOST_PAUSEPANEL_H
#define GAMEHOST_PAUSEPANEL_H

#include <allegro.h>

#include <string>
#include <utility>

#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

class pausePanel {
public:
    pausePanel() = default;
    // No buttons: the two lines under "PAUSED" say the run's keys (an empty line is left out).
    pausePanel(std::string goOn, std::string leave) : plain(true), goOn(std::move(goOn)), leave(std::move(leave)) {}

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
    bool plain = false;
    std::string goOn, leave;
};

#endif
