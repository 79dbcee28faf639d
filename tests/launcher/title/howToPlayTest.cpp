// The "How to play" page: the game's file read as a person writes it, the pictures found by
// the names dat gives them, pages turned as the player asks, and the shipped page drawn
// with every picture it names.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamePictures.h"
#include "howToPlay.h"
#include "titleScreen.h"
#include "uiTestSupport.h"

namespace {

std::vector<std::string> texts(const howToPlay::page& p) {
    std::vector<std::string> out;
    for (const auto& point : p.points) out.push_back(point.picture + "|" + point.text);
    return out;
}

}  // namespace

TEST(howToPlayFile, readsPagesPointsAndCommentsAsWritten) {
    std::vector<howToPlay::page> pages;
    ASSERT_TRUE(howToPlay::parse("# a comment\n"
                                 "== First\n"
                                 "TURRET | Fire with the left button.\r\n"
                                 "\n"
                                 "  -  |  Nothing beside this one.  \n"
                                 "A line without a picture.\n"
                                 "== Empty heading\n"
                                 "== Second\n"
                                 "button:Shop | Buy things.\n",
                                 pages));
    ASSERT_EQ(pages.size(), 2u) << "a heading with nothing under it is no page";
    EXPECT_EQ(pages[0].heading, "First");
    EXPECT_EQ(texts(pages[0]), (std::vector<std::string>{"TURRET|Fire with the left button.",
                                                         "|Nothing beside this one.", "|A line without a picture."}));
    EXPECT_EQ(pages[1].heading, "Second");
    EXPECT_EQ(texts(pages[1]), (std::vector<std::string>{"button:Shop|Buy things."}));
}

TEST(howToPlayFile, morePointsThanAPageHoldsGoOnAPageOfTheSameHeading) {
    std::string text = "== Many\n";
    for (int i = 0; i < 9; ++i) text += "- | point " + std::to_string(i) + "\n";
    std::vector<howToPlay::page> pages;
    ASSERT_TRUE(howToPlay::parse(text, pages));
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& p : pages) EXPECT_EQ(p.heading, "Many");
    EXPECT_EQ(pages[0].points.size(), std::size_t(howToPlay::pointsPerPage));
    EXPECT_EQ(pages[2].points.back().text, "point 8");
}

TEST(howToPlayFile, textAScreenCannotShowIsPassedOverAndNoPointsIsNoPage) {
    std::vector<howToPlay::page> pages;
    ASSERT_TRUE(howToPlay::parse("== H\n- | Jos\xe9 in Latin-1\n- | bell \x07 here\n- | kept\n", pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(texts(pages[0]), (std::vector<std::string>{"|kept"}));
    for (const char* nothing : {"", "# only a comment\n", "== Heading only\n", "PICTURE |   \n"})
        EXPECT_FALSE(howToPlay::parse(nothing, pages)) << nothing;
}

TEST(howToPlayFile, picturesAreNamedAsTheirFilesWere) {
    struct { const char* datName; const char* name; } cases[] = {
        {"11_TURRET_BMP", "TURRET"}, {"05_enemy_missile_a_bmp", "ENEMY_MISSILE_A"}, {"EMBLEM", "EMBLEM"},
        {"CITY_PCX", "CITY"}, {"7_BASE_WRECKED_TGA", "BASE_WRECKED"}, {"123", "123"}, {"", ""},
        {"SMOKE_TRAIL", "SMOKE_TRAIL"},
    };
    for (const auto& c : cases) EXPECT_EQ(howToPlay::pictureName(c.datName), c.name) << c.datName;
}

TEST(howToPlayPage, turnsPagesAndLeavesAsThePlayerAsks) {
    howToPlay page;
    ASSERT_TRUE(howToPlay::parse("== A\n- | a\n== B\n- | b\n== C\n- | c\n", page.pages));
    const uiRect next = page.nextButton(), previous = page.previousButton(), back = page.backButton();
    struct { const char* what; uiEvent event; int shown; uiAction action; } steps[] = {
        {"Left on the first page", uiEvent::keyPress(KEY_LEFT), 0, uiAction::none},
        {"a click where Back to an earlier page would be", uiEvent::mouseClick(previous.x + 2, previous.y + 2), 0,
         uiAction::none},
        {"Right", uiEvent::keyPress(KEY_RIGHT), 1, uiAction::none},
        {"Next", uiEvent::mouseClick(next.centreX(), next.textY()), 2, uiAction::none},
        {"Right on the last page", uiEvent::keyPress(KEY_RIGHT), 2, uiAction::none},
        {"Next on the last page", uiEvent::mouseClick(next.centreX(), next.textY()), 2, uiAction::none},
        {"Page Up", uiEvent::keyPress(KEY_PGUP), 1, uiAction::none},
        {"Enter reads on", uiEvent::keyPress(KEY_ENTER, '\r'), 2, uiAction::none},
        {"Enter on the last page leaves", uiEvent::keyPress(KEY_ENTER, '\r'), 2, uiAction::title},
        {"Back", uiEvent::mouseClick(previous.x + 2, previous.y + 2), 1, uiAction::none},
        {"Esc", uiEvent::keyPress(KEY_ESC, 27), 1, uiAction::title},
        {"F1", uiEvent::keyPress(KEY_F1), 1, uiAction::title},
        {"Title", uiEvent::mouseClick(back.x, back.y), 1, uiAction::title},
        {"another key", uiEvent::keyPress(KEY_Q, 'q'), 1, uiAction::none},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(page.handle(step.event), step.action) << step.what;
        EXPECT_EQ(page.current(), step.shown) << step.what;
    }
}

TEST(howToPlayTitle, onlyAGameWithAPageOffersIt) {
    for (bool has : {false, true}) {
        gameCard card;
        card.name = "Korvath";
        card.howTo = has;
        titleScreen screen({card});
        uiRect button = screen.howToButton();
        EXPECT_EQ(screen.handle(uiEvent::keyPress(KEY_F1)), has ? uiAction::howTo : uiAction::none) << has;
        EXPECT_EQ(screen.handle(uiEvent::mouseClick(button.centreX(), button.textY())),
                  has ? uiAction::howTo : uiAction::none)
            << has;
    }
}

// The shipped page: every picture it names is in the game's datafile, every point fits its
// lines, and the page fits the 640x480 screen.
TEST(howToPlayShipped, everyPictureItNamesIsInTheDatafileAndEveryPageFits) {
    howToPlay page;
    ASSERT_TRUE(page.load(KORVATH_GAME_DIR "/korvath.so")) << howToPlay::fileFor(KORVATH_GAME_DIR "/korvath.so");
    ASSERT_GE(page.pageCount(), 2);
    std::set<std::string> named;
    for (const auto& p : page.pages) {
        EXPECT_LE(p.points.size(), std::size_t(howToPlay::pointsPerPage));
        for (const auto& point : p.points) {
            if (!point.picture.empty() && point.picture.compare(0, 7, "button:") != 0) named.insert(point.picture);
            EXPECT_LE(uiStyle::wrap(point.text, 56).size(), 6u) << point.text;
        }
    }
    for (const std::string& name : named) EXPECT_EQ(page.pictures.count(name), 1u) << name << " is not in the datafile";
    uiRect panel = page.panel();
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.right(), 639);
    EXPECT_LE(panel.bottom(), 479);
    EXPECT_LE(page.pictureBox(howToPlay::pointsPerPage - 1).bottom(), page.backButton().y);
}

namespace {

// How many pixels of two pictures differ (-1 when their sizes do).
int differingPixels(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) differing += getpixel(a, x, y) != getpixel(b, x, y);
    return differing;
}

}  // namespace

// However the page gets its pictures (a load of its own, a datafile loaded already, or the
// first time it is drawn, which the launcher's start uses so that a start on the title
// loads no datafile for a page it does not show), they are the same, pixel for pixel.
TEST(howToPlayShipped, takesTheSamePicturesHoweverTheyAreLoaded) {
    const std::string plugin = KORVATH_GAME_DIR "/korvath.so";
    howToPlay own, shared, later;
    ASSERT_TRUE(own.load(plugin));
    DATAFILE* data = load_datafile(gamePictures::datafileFor(plugin).c_str());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(shared.load(plugin, data));
    unload_datafile(data);
    ASSERT_TRUE(later.loadPicturesWhenShown(plugin));
    EXPECT_EQ(later.pageCount(), own.pageCount());
    EXPECT_TRUE(later.pictures.empty()) << "the pictures are loaded before the page is shown";
    BITMAP* screenSized = create_bitmap(640, 480);
    ASSERT_NE(screenSized, nullptr);
    later.draw(screenSized);
    destroy_bitmap(screenSized);
    ASSERT_FALSE(own.pictures.empty());
    for (const howToPlay* other : {&shared, &later}) {
        ASSERT_EQ(other->pictures.size(), own.pictures.size());
        for (const auto& picture : own.pictures) {
            ASSERT_EQ(other->pictures.count(picture.first), 1u) << picture.first;
            EXPECT_EQ(differingPixels(picture.second, other->pictures.at(picture.first)), 0) << picture.first;
        }
    }
    // And without a datafile the page still reads, without pictures.
    howToPlay bare;
    EXPECT_TRUE(bare.load(plugin, nullptr));
    EXPECT_TRUE(bare.pictures.empty());
}

// The pictures come later only from the datafile the game checked: one written anew or put
// in its place meanwhile is not loaded (Allegro's loader trusts what it reads), and the page
// does without pictures.
TEST(howToPlayShipped, laterPicturesComeOnlyFromTheDatafileThenSeen) {
    const std::string shippedDat = readWhole(KORVATH_GAME_DIR "/korvath.dat");
    const std::string shippedText = readWhole(KORVATH_GAME_DIR "/howtoplay.txt");
    ASSERT_FALSE(shippedDat.empty());
    struct {
        const char* what;
        void (*meanwhile)(const std::string& datafile, const std::string& bytes);
        bool pictures;
    } cases[] = {
        {"left as it was", [](const std::string&, const std::string&) {}, true},
        {"written anew, longer", [](const std::string& f, const std::string& b) { writeWhole(f, b + "more"); }, false},
        {"another file put in its place",
         [](const std::string& f, const std::string& b) {
             writeWhole(f + ".new", b);
             ASSERT_EQ(std::rename((f + ".new").c_str(), f.c_str()), 0);
         },
         false},
        {"taken away", [](const std::string& f, const std::string&) { std::remove(f.c_str()); }, false},
    };
    for (const auto& c : cases) {
        scratchFolder folder;
        writeWhole(folder / "game.dat", shippedDat);
        writeWhole(folder / "howtoplay.txt", shippedText);
        howToPlay page;
        ASSERT_TRUE(page.loadPicturesWhenShown(folder / "game.so")) << c.what;
        c.meanwhile(folder / "game.dat", shippedDat);
        BITMAP* screenSized = create_bitmap(640, 480);
        ASSERT_NE(screenSized, nullptr);
        page.draw(screenSized);
        destroy_bitmap(screenSized);
        EXPECT_EQ(!page.pictures.empty(), c.pictures) << c.what;
    }
}

namespace {

std::string shippedText(const howToPlay& page) {
    std::string all;
    for (const auto& p : page.pages)
        for (const auto& point : p.points) all += point.text + "\n";
    return all;
}

}  // namespace

// What new players had to find out for themselves is on the shipped page: aim ahead of a
// missile, what a kept missile pays, the bar's corners, Open Base, the shop's long name for
// the flash bomb and when the shop opens, the Bonus option, and the launcher's keys.
TEST(howToPlayShipped, saysWhatNewPlayersTrippedOver) {
    howToPlay page;
    ASSERT_TRUE(page.load(KORVATH_GAME_DIR "/korvath.so"));
    const std::string all = shippedText(page);
    const char* const said[] = {
        "starts from rest", "1.5 seconds", "40 to 60 pixels ahead", "a click on an enemy missile misses",
        "every missile you kept 15", "costs you 15 points", "numbers in the bar's two corners",
        "Open Base (or the middle mouse button) opens the silo", "ROVIZA DE DEV EVADAVU in the shop is the flash bomb",
        "only while missiles fall", "The Bonus option", "P pauses", "Esc asks", "M mutes", "F11 switches",
        "F12 saves a snapshot", "K keeps the pointer", "R reduces flashing",
    };
    for (const char* words : said) EXPECT_NE(all.find(words), std::string::npos) << words;
    // The shop is no longer said to open between waves: it does not.
    EXPECT_EQ(all.find("between waves"), std::string::npos);
}

// Each point's picture is the thing its text speaks of: a button's label is in its text,
// and each of the game's pictures goes with the words for what it shows.
TEST(howToPlayShipped, everyPictureMatchesItsText) {
    howToPlay page;
    ASSERT_TRUE(page.load(KORVATH_GAME_DIR "/korvath.so"));
    const std::map<std::string, std::vector<std::string>> wordsFor = {
        {"CITY_A", {"cities"}}, {"CITY_B", {"city"}}, {"TURRET", {"turret"}}, {"BLAST", {"blast"}},
        {"PLAYER_MISSILE", {"missile"}}, {"ENEMY_MISSILE_A", {"enemy missile"}}, {"TARGET_CURSOR", {"aim"}},
        {"LAUNCH_BASE_WRECKED", {"lose its turret"}}, {"MOAM", {"flash bomb"}}, {"CITY_A_RUBBLE", {"repairs", "rebuilds"}},
        {"SILO_DOOR_OPEN", {"open silo"}},
    };
    int checked = 0;
    for (const auto& p : page.pages)
        for (const auto& point : p.points) {
            if (point.picture.compare(0, 7, "button:") == 0) {
                std::string label = point.picture.substr(7);
                std::string::size_type cut = 0;
                // "P  Esc": each key of the label is named in the text.
                while (cut < label.size()) {
                    std::string::size_type end = label.find("  ", cut);
                    std::string key = label.substr(cut, end == std::string::npos ? std::string::npos : end - cut);
                    EXPECT_NE(point.text.find(key), std::string::npos) << key << " in: " << point.text;
                    cut = end == std::string::npos ? label.size() : end + 2;
                }
                ++checked;
                continue;
            }
            auto words = wordsFor.find(point.picture);
            ASSERT_NE(words, wordsFor.end()) << point.picture << " has no words to go with it here";
            for (const std::string& w : words->second)
                EXPECT_NE(point.text.find(w), std::string::npos) << point.picture << ": '" << w << "' in: " << point.text;
            ++checked;
        }
    EXPECT_GE(checked, 20);
}
