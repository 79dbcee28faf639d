// A gamepad, through Allegro's own joystick driver: found once at the start (none is fine),
// then read once an update: the left stick's push, the other sticks and the d-pad as
// ways pushed, and which buttons are held and which went down since the last read.
#ifndef GAMEHOST_GAMEPAD_H
#define GAMEHOST_GAMEPAD_H

#include <string>
#include <vector>

class gamepad {
public:
    // The device the driver opens instead of /dev/input/js0, when set (a FIFO in a test).
    static const char* const deviceVariable;

    gamepad() = default;
    gamepad(const gamepad&) = delete;
    gamepad& operator=(const gamepad&) = delete;

    // Installs Allegro's joystick driver once Allegro's system driver is in. True when a pad
    // answered; without one, `note` is empty unless a device was asked for by name.
    bool open(std::string& note);
    bool present() const { return found; }

    // Reads what the pad did since the last call.
    void poll();

    // The left stick, each way -1 to 1, nothing inside its dead zone.
    double stickX() const { return leftX; }
    double stickY() const { return leftY; }
    // The d-pad (and any other stick that rests in the middle) as a way pushed: -1, 0 or 1.
    int wayX() const { return padX; }
    int wayY() const { return padY; }
    bool held(int button) const { return button >= 0 && button < static_cast<int>(now.size()) && now[button]; }
    // Went down since the last poll.
    bool pressed(int button) const { return held(button) && !(button < static_cast<int>(before.size()) && before[button]); }
    // The first button that went down in the last poll; -1 for none.
    int firstPressed() const;
    // Anything pushed or held at all (the pad was the device last used).
    bool busy() const;

private:
    bool found = false;
    bool first = true;
    double leftX = 0, leftY = 0;
    int padX = 0, padY = 0;
    std::vector<bool> now, before;
    // For each stick and axis past the left stick: whether it rested in the middle when first
    // read (a d-pad or a second stick; a trigger rests at one end and moves nothing).
    std::vector<std::vector<bool>> centred;
};

#endif
