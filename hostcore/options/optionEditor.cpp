// Reads and writes a game's option table: choices named on the command line, and the listing.
#include "optionEditor.h"

#include "optionChoices.h"
#include "printableText.h"

#include <strings.h>

#include <cstddef>

bool optionEditor::sameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> optionEditor::captions(const gameOption& option) {
    return optionChoices::captions(option);
}

gameOption* optionEditor::find(const std::string& name) const {
    if (!table) return nullptr;
    for (gameOption* option = table; option->name; ++option)
        if (sameText(option->name, name)) return option;
    return nullptr;
}

std::string optionEditor::names() const {
    std::string result;
    if (!table) return result;
    for (const gameOption* option = table; option->name; ++option) {
        if (!result.empty()) result += ", ";
        result += option->name;
    }
    return result;
}

bool optionEditor::choose(const std::string& name, const std::string& choice) {
    gameOption* option = find(name);
    if (!option) {
        std::string valid = names();
        error = valid.empty() ? "the game has no options, so '" + printableText::of(name) + "' cannot be set"
                              : "unknown option name '" + printableText::of(name) + "'; valid names: " + valid;
        return false;
    }
    std::vector<std::string> list = captions(*option);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (sameText(list[i], choice)) {
            option->current = static_cast<int>(i);
            return true;
        }
    }
    // A recording keeps an index past the list as "#N", so that the game gets it back as it was.
    if (choice.size() > 1 && choice.size() < 10 && choice[0] == '#' &&
        choice.find_first_not_of("0123456789", 1) == std::string::npos) {
        option->current = std::stoi(choice.substr(1));
        return true;
    }
    error = "unknown choice '" + printableText::of(choice) + "' for " + option->name + "; valid choices: " +
            (option->choices ? option->choices : "");
    return false;
}

void optionEditor::list(std::FILE* out, const std::string& gameTitle) const {
    if (!table || !table->name) {
        std::fprintf(out, "%s has no options.\n", gameTitle.c_str());
        return;
    }
    std::fprintf(out, "Options of %s (change with --set NAME=CHOICE; [ ] marks the current choice):\n",
                 gameTitle.c_str());
    std::vector<std::string> headings;
    std::size_t widest = 0;
    for (const gameOption* option = table; option->name; ++option) {
        std::string heading = option->name;
        if (option->label && !sameText(option->label, option->name))
            heading += std::string(" (") + option->label + ")";
        if (heading.size() > widest) widest = heading.size();
        headings.push_back(heading);
    }
    std::size_t row = 0;
    for (const gameOption* option = table; option->name; ++option, ++row) {
        std::string line;
        std::vector<std::string> list = captions(*option);
        for (std::size_t i = 0; i < list.size(); ++i) {
            bool chosen = static_cast<int>(i) == option->current;
            line += chosen ? " [" + list[i] + "]" : " " + list[i];
        }
        // A game may hold an index past its list; show it rather than hide it.
        if (option->current < 0 || static_cast<std::size_t>(option->current) >= list.size())
            line += " (current index " + std::to_string(option->current) + ")";
        std::fprintf(out, "  %-*s %s\n", static_cast<int>(widest), headings[row].c_str(), line.c_str());
    }
}

std::vector<std::pair<std::string, std::string>> optionEditor::chosen() const {
    std::vector<std::pair<std::string, std::string>> result;
    if (!table) return result;
    for (const gameOption* option = table; option->name; ++option) {
        std::vector<std::string> list = captions(*option);
        bool inList = option->current >= 0 && static_cast<std::size_t>(option->current) < list.size();
        result.emplace_back(option->name, inList ? list[option->current] : "#" + std::to_string(option->current));
    }
    return result;
}

bool optionEditor::readChoice(const std::string& typed, std::pair<std::string, std::string>& choice,
                              std::string& problem) {
    std::string::size_type split = typed.find('=');
    if (split == std::string::npos || split == 0 || split + 1 == typed.size()) {
        problem = "--set expects NAME=CHOICE, got '" + printableText::of(typed) + "'";
        return false;
    }
    choice = {typed.substr(0, split), typed.substr(split + 1)};
    return true;
}

bool optionEditor::byCaption(const gameOption* table, const std::vector<std::pair<std::string, std::string>>& choices,
                             std::string& problem) {
    for (const auto& choice : choices) {
        const std::string& text = choice.second;
        if (text.size() < 2 || text[0] != '#' || text.find_first_not_of("0123456789", 1) != std::string::npos)
            continue;
        const gameOption* option = table;
        while (option && option->name && !sameText(option->name, choice.first)) ++option;
        // An unknown name is choose()'s to refuse, with the valid names.
        if (!option || !option->name) continue;
        // A game may caption a choice "#2" itself; then that is the choice meant.
        bool captioned = false;
        for (const std::string& caption : captions(*option)) captioned = captioned || sameText(caption, text);
        if (captioned) continue;
        problem = "--set " + choice.first + "=" + text + ": choices are named by caption ('#N' is for recordings); " +
                  "valid choices for " + option->name + ": " + (option->choices ? option->choices : "");
        return false;
    }
    return true;
}
