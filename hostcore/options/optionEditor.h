// Reads and writes a game's option table: choices named on the command line, and the listing.
#ifndef GAMEHOST_OPTIONEDITOR_H
#define GAMEHOST_OPTIONEDITOR_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "IGame.h"

class optionEditor {
public:
    // `table` is the game's GetOptions() answer: records up to an all-zero one, or null.
    explicit optionEditor(gameOption* table) : table(table) {}

    // Sets option `name` to the choice captioned `choice` (both matched ignoring case).
    // Returns false with a one-line reason naming the valid names or choices in `error`.
    bool choose(const std::string& name, const std::string& choice);

    // A choice as a person types it after --set, "NAME=CHOICE", split at the first '='.
    // False with a one-line `problem` when the name or the choice is missing.
    static bool readChoice(const std::string& typed, std::pair<std::string, std::string>& choice,
                           std::string& problem);
    // Whether every one of `choices` names its choice by caption: "#N" is how a recording
    // keeps an index past the list, not a choice a person types (unless the game captions a
    // choice so). False with a one-line `problem` naming the valid choices at the first that
    // does not; an unknown name is left to choose(), which names the valid names.
    static bool byCaption(const gameOption* table, const std::vector<std::pair<std::string, std::string>>& choices,
                          std::string& problem);

    // Every option's name with the caption of its current choice ("#N" for an index past
    // its list), in table order: what a recording keeps.
    std::vector<std::pair<std::string, std::string>> chosen() const;

    // Prints one line per option, the current choice in brackets.
    void list(std::FILE* out, const std::string& gameTitle) const;

    std::string error;

private:
    gameOption* find(const std::string& name) const;
    std::string names() const;
    static std::vector<std::string> captions(const gameOption& option);
    static bool sameText(const std::string& a, const std::string& b);

    gameOption* table;
};

#endif
