// The baseline: never clicks; the cities live on tally bonuses alone.
#ifndef KORVATH_LAB_IDLEBOT_H
#define KORVATH_LAB_IDLEBOT_H

#include "bot.h"

class idleBot : public bot {
public:
    const char* name() const override { return "idle"; }
    mouseState decide(const gameView& game) override;
};

#endif
