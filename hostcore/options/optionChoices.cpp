// Reads a game's option record: its choices' captions ("a|b|c") and the one chosen now.
#include "optionChoices.h"

std::vector<std::string> optionChoices::captions(const gameOption& option) {
    std::vector<std::string> result;
    if (!option.choices) return result;
    std::string all = option.choices;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type bar = all.find('|', start);
        result.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return result;
}

std::string optionChoices::current(const gameOption& option) {
    std::vector<std::string> list = captions(option);
    if (option.current < 0 || static_cast<std::size_t>(option.current) >= list.size()) return std::string();
    return list[static_cast<std::size_t>(option.current)];
}

int optionChoices::count(const gameOption* table) {
    int n = 0;
    for (const gameOption* o = table; o && o->name; ++o) ++n;
    return n;
}
