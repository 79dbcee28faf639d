// Reads a game's option record: its choices' captions ("a|b|c") and the one chosen now.
#ifndef GAMEHOST_OPTIONCHOICES_H
#define GAMEHOST_OPTIONCHOICES_H

#include <string>
#include <vector>

#include "IGame.h"

class optionChoices {
public:
    // The captions in order; an option without choices has none.
    static std::vector<std::string> captions(const gameOption& option);

    // The caption of the current choice; empty when the index is outside the list (which
    // means the game's default).
    static std::string current(const gameOption& option);

    // How many records a table holds before its all-zero end; 0 for no table.
    static int count(const gameOption* table);
};

#endif
