// The box that asks for a name when a score enters the table: up to 12 printable
// characters from the keyboard, Enter keeps it, Esc skips.
#ifndef GAMEHOST_NAMEENTRY_H
#define GAMEHOST_NAMEENTRY_H

#include <allegro.h>

#include <string>

#include "uiEvent.h"
#include "uiStyle.h"

class nameEntry {
public:
    // `place` counts from 0; `initial` is offered to be kept or edited (the last name used).
    explicit nameEntry(int place, const std::string& initial = std::string());

    // Printable ASCII characters are added while there is room (a space not at the start),
    // Backspace takes the last one back; Enter or OK: keep; Esc or Skip: skip.
    uiAction handle(const uiEvent& event);

    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1) const;

    const std::string& text() const { return typed; }
    // The box's big heading: "NEW HIGH SCORE!" for the first place, else the place reached.
    std::string heading() const;

    // Below the game-over panel's table, where its buttons are while no name is asked for,
    // so that the table stays in sight.
    uiRect panel() const { return uiRect(160, 300, 320, 132); }
    uiRect field() const { return uiRect(256, 354, 128, 20); }
    uiRect okButton() const { return uiRect(196, 402, 112, 24); }
    uiRect skipButton() const { return uiRect(332, 402, 112, 24); }

private:
    int place;
    std::string typed;
};

#endif
