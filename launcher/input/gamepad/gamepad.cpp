// A gamepad, through Allegro's own joystick driver, read once an update.
#include "gamepad.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "pointerMotion.h"

const char* const gamepad::deviceVariable = "GAMEHOST_JOYSTICK_DEVICE";

bool gamepad::open(std::string& note) {
    note.clear();
    const char* device = std::getenv(deviceVariable);
    // Allegro's Linux driver opens the device its configuration names for the first pad.
    // Given as an override, which Allegro never writes back: a setting of the config file
    // would be saved into allegro.cfg at exit, and every later start would look for this
    // device (a test's, long gone) instead of the player's pad.
    if (device && *device) {
        if (std::strchr(device, '\n')) {
            note = "the gamepad device named in " + std::string(deviceVariable) + " has a line break in it; playing without one";
            found = false;
            return false;
        }
        const std::string setting = std::string("[joystick]\njoystick_device_0 = ") + device + "\n";
        override_config_data(setting.c_str(), static_cast<int>(setting.size()));
    }
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks < 1) {
        if (device && *device) note = std::string("no gamepad answered on ") + device + "; playing without one";
        remove_joystick();
        found = false;
        return false;
    }
    found = true;
    first = true;
    return true;
}

void gamepad::poll() {
    if (!found) return;
    poll_joystick();
    const JOYSTICK_INFO& pad = joy[0];
    before = now;
    now.assign(static_cast<std::size_t>(pad.num_buttons), false);
    for (int b = 0; b < pad.num_buttons; ++b) now[b] = pad.button[b].b != 0;
    if (before.size() != now.size()) before.assign(now.size(), false);
    leftX = leftY = 0;
    padX = padY = 0;
    if (pad.num_sticks > 0 && pad.stick[0].num_axis >= 2) {
        leftX = pointerMotion::stickPush(pad.stick[0].axis[0].pos);
        leftY = pointerMotion::stickPush(pad.stick[0].axis[1].pos);
    }
    if (first) centred.assign(static_cast<std::size_t>(pad.num_sticks), std::vector<bool>(2, false));
    for (int s = 1; s < pad.num_sticks && s < static_cast<int>(centred.size()); ++s) {
        for (int a = 0; a < pad.stick[s].num_axis && a < 2; ++a) {
            int pos = pad.stick[s].axis[a].pos;
            if (first) centred[s][a] = std::abs(pos) <= pointerMotion::deadZone;
            if (!centred[s][a]) continue;
            // Past half way counts as pushed, as a d-pad's key is.
            int way = pos > 64 ? 1 : (pos < -64 ? -1 : 0);
            // A one-axis stick is taken as going across.
            int& into = a == 0 ? padX : padY;
            if (way) into = way;
        }
    }
    first = false;
}

int gamepad::firstPressed() const {
    for (int b = 0; b < static_cast<int>(now.size()); ++b)
        if (pressed(b)) return b;
    return -1;
}

bool gamepad::busy() const {
    if (leftX != 0 || leftY != 0 || padX || padY) return true;
    for (bool b : now)
        if (b) return true;
    return false;
}
