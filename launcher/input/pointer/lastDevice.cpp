// Which device the player used last, for a screen to name its keys for that one.
#include "lastDevice.h"

#include <atomic>

namespace {

// The mouse until anything else is touched: every screen can be clicked.
std::atomic<lastDevice::kind> last{lastDevice::kind::mouse};

}  // namespace

lastDevice::kind lastDevice::which() { return last.load(); }

const char* lastDevice::name() {
    switch (which()) {
        case kind::keyboard: return "keyboard";
        case kind::gamepad: return "gamepad";
        case kind::mouse: break;
    }
    return "mouse";
}

void lastDevice::used(kind device) { last.store(device); }
