// The keys and gamepad buttons the player plays with: one binding table, kept in the
// settings file's [controls] section (one NAME = KEY line per action the player changed) and
// changed on the Controls page. A key that another action has, or that the launcher keeps
// for itself (P, M, Esc, F1, F11, F12), is refused rather than taken.
#ifndef GAMEHOST_CONTROLBINDINGS_H
#define GAMEHOST_CONTROLBINDINGS_H

#include <string>
#include <vector>

class launcherSettings;

class controlBindings {
public:
    enum action {
        // Keys: the pointer's four ways (twice: the arrows and WASD), fine aim, the buttons.
        up, down, left, right, up2, down2, left2, right2, fine, fireLeft, fireRight, silo,
        // Gamepad buttons (numbered from 0 as the driver numbers them, shown from 1): in a
        // game, and on the launcher's screens.
        padFireLeft, padFireLeft2, padFireRight, padFireRight2, padSilo, padPause, padQuit,
        padAccept, padBack,
        actionCount
    };
    struct row {
        action what;
        const char* key;      // its line in the settings file
        const char* caption;  // what the Controls page calls it
        bool pad;             // a gamepad button, else a key
        int group;            // two actions of one group may not share a key or button
        int fallback;         // the default: Allegro's KEY_* code, or the button's number
    };
    static const char* const section;
    static const row& about(action a);
    static bool isPad(action a) { return about(a).pad; }

    controlBindings();

    int code(action a) const { return codes[a]; }
    // "Z", "LSHIFT", "button 3": how the page and --help say the action's key or button.
    std::string name(action a) const;
    // A key or a button as it is said: "button 3" is button number 2.
    static std::string keyName(int scancode);
    static std::string buttonName(int button);

    // Reads the [controls] lines of `settings`. A line whose key or button does not read
    // (or clashes with one read before it) leaves its action at the default and is kept in
    // the file as it is until the player binds that action again; `warning` says so, in one
    // line for all of them. False when there was such a line.
    bool read(const launcherSettings& settings);
    // Puts the actions the player changed since read() into `settings` (a default as no
    // line at all); every other line of the section stays as it was.
    void write(launcherSettings& settings) const;

    enum class outcome { taken, unchanged, clash, reserved, unknown };
    // Binds `a` to `code` (a KEY_* code, or a button number for a pad action). Refused when
    // another action of its group has it (`word` names that action), when the launcher
    // keeps the key, or when the key has no name; `word` says so in a line for the screen.
    outcome assign(action a, int code, std::string& word);
    // Every action back at its default.
    void restoreDefaults();
    bool atDefaults() const;

    // The keys in a few lines, for --help.
    std::string summary() const;
    // The same for the player whose settings are at `settingsPath` (empty: none), read
    // quietly: --help says the keys in effect.
    static std::string summaryFor(const std::string& settingsPath);

    std::string warning;

private:
    std::vector<int> codes;
    std::vector<bool> changed;
};

#endif
