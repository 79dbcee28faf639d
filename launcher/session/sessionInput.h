// What the player did in one frame of the launcher, by mouse, keys or a pad: the pointer
// the game and the screens get, the key presses that act, the clicks on a screen, and which
// device was used last, for the hints and the chosen button.
#ifndef GAMEHOST_SESSIONINPUT_H
#define GAMEHOST_SESSIONINPUT_H

#include <vector>

#include "controlPointer.h"
#include "deviceTracker.h"
#include "hostMouse.h"
#include "singlePress.h"
#include "uiEvent.h"
#include "uiInput.h"

class sessionInput {
public:
    explicit sessionInput(controlPointer* pointer) : pointer(pointer) {}
    sessionInput(const sessionInput&) = delete;
    sessionInput& operator=(const sessionInput&) = delete;

    // Presses are counted from here on; again after a screen that had the keyboard to itself.
    void watch() { presses.watch(); }

    // The frame's pointer (moved by the mouse, the keys or a pad, as the game has it when
    // `playing`), noting which device moved it.
    mouseState take(bool playing);
    // Whether a key press from the buffer acts (a switching key once a press); every key
    // makes the keyboard the device in use.
    bool acts(const uiEvent& press);
    // The clicks on a launcher screen this frame; a button already down when the screen
    // opened does not click on it.
    std::vector<uiEvent> clicks(const mouseState& state, bool screenOpened);

    // The game's share of a frame: a button that went down on a launcher screen (the click
    // that resumed a pause, or pressed Play) is the launcher's, and the game never sees it
    // until it is let go. `first` is the frame's pointer, taken by `take`; `entered` says the
    // game has just been (re)entered.
    mouseState forGame(int update, const mouseState& first, bool entered);
    // After the game's updates: the buttons held then click on no screen.
    void leaveGame(int buttons) { input.reset(buttons); }

    inputDevice last() const { return devices.last(); }
    int x() const { return mouseX; }
    int y() const { return mouseY; }

private:
    controlPointer* pointer;
    uiInput input;
    singlePress presses;
    deviceTracker devices;
    int launcherButtons = 0;  // held since a launcher screen took their press
    int mouseX = -1, mouseY = -1;
};

#endif
