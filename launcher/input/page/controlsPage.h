// The Controls page, reached from the title: every action with its key or pad button; choose
// one (Up/Down and Enter, or a click), press the new key or button, and it is bound, unless
// another action has it or the launcher keeps it, which the page says in a line. "Defaults"
// puts every one back; Esc or "Back" returns to the title.
#ifndef GAMEHOST_CONTROLSPAGE_H
#define GAMEHOST_CONTROLSPAGE_H

#include <allegro.h>

#include <string>
#include <vector>

#include "controlBindings.h"
#include "controlPointer.h"
#include "gamepad.h"
#include "launcherSettings.h"
#include "uiEvent.h"
#include "uiStyle.h"

class controlsPage {
public:
    // `pointer` (may be null) is told to keep the pad's buttons from the screens while the
    // page waits for one.
    controlsPage(controlBindings& bindings, controlPointer* pointer) : bindings(bindings), pointer(pointer) {}

    // Opens on the first line, waiting for nothing.
    void open();
    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1) const;
    // A key from the buffer or a click. While a key is awaited the buffer's keys are only
    // swallowed: the new key comes through keysDown, which also sees Shift, Ctrl and Alt.
    uiAction handle(const uiEvent& event);
    // Once a frame: the KEY_* codes down now. A key that went down since the last call binds
    // the action waiting for one; Esc gives up waiting.
    void keysDown(const std::vector<int>& down);
    // A pad button went down: it binds the pad action waiting for one.
    void padButton(int button);

    bool waitingForKey() const { return waiting && !controlBindings::isPad(chosenAction()); }
    bool waitingForPad() const { return waiting && controlBindings::isPad(chosenAction()); }
    // Whether a binding changed since the last call (the settings want saving).
    bool takeChanged();
    // Once a frame: the keys down from Allegro's key[], the button `pad` (may be null) just
    // pressed; a binding changed goes into `settings` (may be null), and then the answer is
    // true: they want saving.
    bool poll(const gamepad* pad, launcherSettings* settings);
    const std::string& word() const { return said; }
    int chosen() const { return selected; }
    // For the status file: the chosen line, and what the page last said.
    std::string status() const;

    static constexpr int rowH = 16;
    static constexpr int firstRowY = 44;
    // The actions' lines, then Defaults and Back.
    static int lineCount() { return controlBindings::actionCount + 2; }
    static uiRect line(int index) { return uiRect(24, firstRowY + index * rowH, 592, rowH - 1); }

private:
    controlBindings::action chosenAction() const { return static_cast<controlBindings::action>(selected); }
    uiAction choose(int index);
    void bind(int code);
    void wait(bool on);

    controlBindings& bindings;
    controlPointer* pointer;
    int selected = 0;
    bool waiting = false;
    bool changed = false;
    std::string said;
    std::vector<int> wasDown;
};

#endif
