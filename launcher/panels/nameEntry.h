// The box that asks for a name when a score enters the table: up to 12 printable
// characters, typed on the keyboard or chosen the arcade way (Up/Down through the letters
// at the current place, Right to the next place, Left back); Enter keeps it, Esc skips.
#ifndef GAMEHOST_NAMEENTRY_H
#define GAMEHOST_NAMEENTRY_H

#include <allegro.h>

#include <string>

#include "inputDevice.h"
#include "uiEvent.h"
#include "uiStyle.h"

class nameEntry {
public:
    // `place` counts from 0; `initial` is offered to be kept or edited (the last name used).
    explicit nameEntry(int place, const std::string& initial = std::string());

    // Printable ASCII characters go in at the current place while there is room (a space
    // not at the start), Backspace takes the one before it back; Up and Down turn the letter
    // at the current place through A-Z, 0-9, space, '.' and '-' (at the end of the name
    // they add one, A or '-'), Right goes on to the next place, Left back to the one before.
    // Enter or OK: keep; Esc or Skip: skip.
    uiAction handle(const uiEvent& event);

    void draw(BITMAP* target, int mouseX = -1, int mouseY = -1, inputDevice device = inputDevice::keyboard) const;

    const std::string& text() const { return typed; }
    // The box's big heading: "NEW HIGH SCORE!" for the first place, else the place reached.
    std::string heading() const;
    // The place being written, from 0; text().size() when it is the one after the name.
    int cursor() const { return at; }

    // The letters Up and Down go through, in order.
    static const std::string& letters();

    // Below the game-over panel's table, where its buttons are while no name is asked for,
    // so that the table stays in sight.
    uiRect panel() const { return uiRect(160, 300, 320, 132); }
    uiRect field() const { return uiRect(256, 354, 128, 20); }
    uiRect okButton() const { return uiRect(196, 402, 112, 24); }
    uiRect skipButton() const { return uiRect(332, 402, 112, 24); }

private:
    void turn(int step);
    void put(char c);

    int place;
    std::string typed;
    int at = 0;
};

#endif
