// A game's icon and emblem found from its plug-in's path, and nothing (rather than a
// failure) where they are missing.
#include "gamePictures.h"
#include "uiTestSupport.h"

namespace {

TEST(gamePictures, datafileSitsBesideThePlugIn) {
    struct { const char* plugin; const char* datafile; } cases[] = {
        {"/opt/games/korvath/korvath.so", "/opt/games/korvath/korvath.dat"},
        {"/g/x/name.with.dots.so", "/g/x/name.with.dots.dat"},
        {"/g/x/plain", "/g/x/plain.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(gamePictures::datafileFor(c.plugin), c.datafile) << c.plugin;
}

TEST(gamePictures, theShippedGameHasBoth) {
    gamePictures pictures;
    pictures.load(KORVATH_GAME_DIR "/korvath.so", "korvath.bmp");
    ASSERT_NE(pictures.icon, nullptr);
    EXPECT_EQ(pictures.icon->w, 32);
    EXPECT_EQ(pictures.icon->h, 32);
    ASSERT_NE(pictures.emblem, nullptr);
    EXPECT_EQ(pictures.emblem->w, 128);
    EXPECT_EQ(pictures.emblem->h, 48);
    // Loading again replaces them (and frees the old ones: the leak check would tell).
    pictures.load(KORVATH_GAME_DIR "/korvath.so", KORVATH_GAME_DIR "/korvath.bmp");
    EXPECT_NE(pictures.icon, nullptr);
}

TEST(gamePictures, missingOnesStayNull) {
    scratchFolder folder;
    writeWhole(folder / "broken.dat", "not a datafile");
    writeWhole(folder / "broken.bmp", "not a picture");
    struct { std::string plugin; const char* icon; } cases[] = {
        {folder / "nothing/game.so", "game_icon.bmp"},
        {folder / "broken.so", "broken.bmp"},
        {folder / "broken.so", nullptr},
        {KORVATH_GAME_DIR "/elsewhere.so", "missing.bmp"},
    };
    for (const auto& c : cases) {
        gamePictures pictures;
        pictures.load(c.plugin, c.icon);
        EXPECT_EQ(pictures.icon, nullptr) << c.plugin;
        EXPECT_EQ(pictures.emblem, nullptr) << c.plugin;
    }
}

}  // namespace
