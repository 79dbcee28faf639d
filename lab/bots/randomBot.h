// A player who clicks at random points of the sky at a human rate, either button.
#ifndef KORVATH_LAB_RANDOMBOT_H
#define KORVATH_LAB_RANDOMBOT_H

#include <random>

#include "bot.h"

class randomBot : public bot {
public:
    explicit randomBot(unsigned seed);
    const char* name() const override { return "random"; }
    mouseState decide(const gameView& game) override;

private:
    void planNext();

    std::mt19937 random;
    mouseState mouse;
    int wait = 0;       // updates until the next press
};

#endif
