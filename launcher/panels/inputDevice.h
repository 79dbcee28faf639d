// Which of the player's devices the launcher's screens were last driven by: the hints and
// the highlighted choice follow it.
#ifndef GAMEHOST_INPUTDEVICE_H
#define GAMEHOST_INPUTDEVICE_H

// A gamepad's menu buttons reach the screens as keys (the arrows, Enter, Esc, P); the
// launcher still tells it apart, so that a screen names the pad's buttons, not the keys.
enum class inputDevice { mouse, keyboard, gamepad };

#endif
