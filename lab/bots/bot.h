// A lab player: looks at the game after each update and answers with the mouse for the next
// one. Bots act only through that mouse state; they only see the game through its view, and never call
// rand() (the game's own sequence must stay the game's, or recordings would not replay).
#ifndef KORVATH_LAB_BOT_H
#define KORVATH_LAB_BOT_H

#include <memory>
#include <string>

#include "hostMouse.h"

class gameView;

class bot {
public:
    virtual ~bot() = default;

    virtual const char* name() const = 0;
    // The mouse the game reads in its next update.
    virtual mouseState decide(const gameView& game) = 0;

    // A new bot of kind `name` whose own random numbers start from `seed`; null if unknown.
    static std::unique_ptr<bot> create(const std::string& name, unsigned seed);
    static bool known(const std::string& name);
    // "idle, random or gunner", for messages.
    static std::string namesText();

protected:
    bot() = default;
    bot(const bot&) = delete;
    bot& operator=(const bot&) = delete;
};

#endif
