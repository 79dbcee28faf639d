// One frame's input for the play session: the pointer, presses, clicks and the device in use.
#include "sessionInput.h"

#include "lastDevice.h"

mouseState sessionInput::take(bool playing) {
    mouseState state = pointer->take(playing);
    mouseX = state.x;
    mouseY = state.y;
    // The pointer follows the keys and a pad too: only the mouse's own moves are the mouse.
    lastDevice::kind moved = lastDevice::which();
    if (moved == lastDevice::kind::gamepad)
        devices.sawGamepad();
    else if (moved == lastDevice::kind::mouse)
        devices.sawMouse(state.x, state.y, state.buttons);
    return state;
}

bool sessionInput::acts(const uiEvent& press) {
    devices.sawKey();
    return presses.acts(press);
}

std::vector<uiEvent> sessionInput::clicks(const mouseState& state, bool screenOpened) {
    if (screenOpened) input.reset(state.buttons);
    return input.clicks(state.x, state.y, state.buttons);
}

mouseState sessionInput::forGame(int update, const mouseState& first, bool entered) {
    if (update == 0 && entered) launcherButtons = first.buttons;
    // Catching up, each further update takes the pointer as it is by then.
    mouseState given = update == 0 ? first : pointer->take(true);
    launcherButtons &= given.buttons;
    given.buttons &= ~launcherButtons;
    return given;
}
