// Turns what Allegro and the host's mouse report into the events the launcher's screens
// take: key presses from Allegro's keyboard buffer, and a click for each button that went
// down since the last look.
#include "uiInput.h"

#include <allegro.h>

std::vector<uiEvent> uiInput::keys() {
    std::vector<uiEvent> events;
    if (!keyboard_driver) return events;
    while (keypressed()) {
        int key = readkey();
        events.push_back(uiEvent::keyPress(key >> 8, key & 0xff));
    }
    return events;
}

std::vector<uiEvent> uiInput::clicks(int x, int y, int buttons) {
    std::vector<uiEvent> events;
    for (int bit : {1, 2, 4})
        if ((buttons & bit) && !(held & bit)) events.push_back(uiEvent::mouseClick(x, y, bit));
    held = buttons;
    return events;
}
