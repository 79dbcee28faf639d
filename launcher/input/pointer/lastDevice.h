// Which device the player used last (the mouse, the keyboard or a gamepad), for a screen to
// name its keys for that one.
#ifndef GAMEHOST_LASTDEVICE_H
#define GAMEHOST_LASTDEVICE_H

class lastDevice {
public:
    enum class kind { mouse, keyboard, gamepad };
    static kind which();
    // "mouse", "keyboard", "gamepad"
    static const char* name();
    static void used(kind device);
};

#endif
