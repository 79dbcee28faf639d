// Choices as a person types them after --set: NAME=CHOICE split at the first '=', and named
// by caption, never by a recording's "#N", unless the game captions a choice so.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "optionEditor.h"

namespace {

TEST(optionEditorTypedTest, ReadsNameEqualsChoice) {
    const struct {
        const char* typed;
        bool read;
        const char* name;
        const char* choice;
    } cases[] = {
        {"Volume=HIGH", true, "Volume", "HIGH"},
        {"Bonus=a=b", true, "Bonus", "a=b"},
        {"Volume", false, "", ""},
        {"=HIGH", false, "", ""},
        {"Volume=", false, "", ""},
    };
    for (const auto& c : cases) {
        std::pair<std::string, std::string> choice;
        std::string problem;
        EXPECT_EQ(optionEditor::readChoice(c.typed, choice, problem), c.read) << c.typed;
        if (c.read) {
            EXPECT_EQ(choice.first, c.name);
            EXPECT_EQ(choice.second, c.choice);
        } else {
            EXPECT_EQ(problem, std::string("--set expects NAME=CHOICE, got '") + c.typed + "'");
        }
    }
}

TEST(optionEditorTypedTest, ChoicesAreNamedByCaption) {
    gameOption table[] = {
        {"Volume", "Volume", "OFF|LOW|MID|HIGH", 2},
        {"Level", "Level", "#1|#2|#3", 0},
        {nullptr, nullptr, nullptr, 0},
    };
    const struct {
        std::vector<std::pair<std::string, std::string>> choices;
        bool byCaption;
    } cases[] = {
        {{{"volume", "high"}}, true},
        {{{"Volume", "#2"}}, false},
        {{{"Level", "#2"}}, true},         // the game's own caption
        {{{"Nothing", "#2"}}, true},       // an unknown name is choose()'s to refuse
        {{{"Volume", "#"}}, true},         // no index: an unknown caption, for choose()
        {{{"Volume", "LOW"}, {"VOLUME", "#0"}}, false},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(optionEditor::byCaption(table, c.choices, problem), c.byCaption) << c.choices.back().second;
        if (!c.byCaption) {
            EXPECT_NE(problem.find("('#N' is for recordings); valid choices for Volume: OFF|LOW|MID|HIGH"),
                      std::string::npos)
                << problem;
        }
    }
}

}  // namespace
