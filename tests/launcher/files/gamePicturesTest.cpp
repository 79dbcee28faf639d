// A game's icon and emblem found from its plug-in's path, and nothing (rather than a
// failure) where they are missing.
#include "gamePictures.h"
#include "uiTestSupport.h"

namespace {

const char* const shippedDatafile = KORVATH_GAME_DIR "/korvath.dat";
const std::string shippedEmblem = "04_EMBLEM_BMP";

// The shipped datafile's bytes with `length` bytes at `at` replaced by `bytes`; cut at
// `cut` when that is not npos.
std::string shippedBytes(std::size_t cut, std::size_t at = 0, const std::string& bytes = "") {
    std::string data = readWhole(shippedDatafile);
    if (!bytes.empty()) data.replace(at, bytes.size(), bytes);
    if (cut != std::string::npos) data.resize(cut);
    return data;
}

// Where the emblem's name is in the shipped datafile: its properties end there, its type
// follows.
std::size_t emblemNameAt() { return readWhole(shippedDatafile).find(shippedEmblem); }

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

// Only the emblem is read out of the datafile: the title's start costs no load of the
// whole file. The objects before it are passed over by their sizes, what follows it is
// never read, and a file damaged before it, or cut inside it, gives no emblem and no crash.
TEST(gamePictures, theEmblemAloneIsReadOutOfTheDatafile) {
    const std::size_t name = emblemNameAt();
    ASSERT_NE(name, std::string::npos);
    const std::size_t all = std::string::npos;
    const std::size_t typeEnd = name + shippedEmblem.size() + 4;
    std::string lower = shippedEmblem;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct {
        const char* what;
        std::string bytes;
        std::string found;  // emblemName's answer
        bool loaded;        // whether gamePictures::load then has an emblem
    } cases[] = {
        {"the shipped file", shippedBytes(all), shippedEmblem, true},
        {"cut after the emblem's bytes, in the next object", shippedBytes(name + 8000), shippedEmblem, true},
        {"garbage after the emblem", shippedBytes(all, name + 8000, std::string(4000, '\xff')), shippedEmblem, true},
        {"the name in small letters", shippedBytes(all, name, lower), lower, true},
        {"cut inside the header", shippedBytes(6), "", false},
        {"cut inside the first object", shippedBytes(2000), "", false},
        {"cut inside the emblem's name", shippedBytes(name + 4), "", false},
        {"cut before the emblem's type", shippedBytes(name + shippedEmblem.size()), "", false},
        {"cut inside the emblem's picture", shippedBytes(typeEnd + 100), "", false},
        {"a first property too long to be one", shippedBytes(all, 20, std::string("\x7f\xff\xff\xff", 4)), "", false},
        {"no objects counted", shippedBytes(all, 8, std::string(4, '\0')), "", false},
        {"not a datafile", "not a datafile", "", false},
    };
    scratchFolder folder;
    for (const auto& c : cases) {
        writeWhole(folder / "game.dat", c.bytes);
        EXPECT_EQ(gamePictures::emblemName(folder / "game.dat"), c.found) << c.what;
        gamePictures pictures;
        pictures.load(folder / "game.so", nullptr);
        EXPECT_EQ(pictures.emblem != nullptr, c.loaded) << c.what;
    }
}

// The emblem so read is the picture a load of the whole datafile holds, pixel for pixel.
TEST(gamePictures, theEmblemIsTheWholeLoadsPicture) {
    gamePictures pictures;
    pictures.load(KORVATH_GAME_DIR "/korvath.so", nullptr);
    ASSERT_NE(pictures.emblem, nullptr);
    DATAFILE* data = load_datafile(shippedDatafile);
    ASSERT_NE(data, nullptr);
    DATAFILE* object = find_datafile_object(data, shippedEmblem.c_str());
    ASSERT_NE(object, nullptr);
    BITMAP* whole = static_cast<BITMAP*>(object->dat);
    ASSERT_EQ(bitmap_color_depth(whole), bitmap_color_depth(pictures.emblem));
    ASSERT_EQ(whole->w, pictures.emblem->w);
    ASSERT_EQ(whole->h, pictures.emblem->h);
    int differing = 0;
    for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) differing += getpixel(whole, x, y) != getpixel(pictures.emblem, x, y);
    EXPECT_EQ(differing, 0);
    unload_datafile(data);
}

}  // namespace
