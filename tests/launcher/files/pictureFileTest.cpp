// Pictures saved by extension (.png through loadpng, .bmp/.pcx/.tga through Allegro, the
// rest refused), and where F12 snapshots go and what they are called.
#include <allegro.h>
#include <loadpng.h>

#include "pathTools.h"
#include "pictureFile.h"
#include "snapshotPlace.h"
#include "uiTestSupport.h"

namespace {

// The names expected below, such as 20261217-093320, are worked out from this value, so they have
// to change together.
const std::time_t someDay = 1797500000;  // 2026-12-17 09:33:20 UTC, and TZ is UTC here

// Every pixel a different colour, so a shifted or swapped channel cannot go unnoticed.
BITMAP* pattern() {
    // Made at 32 bits explicitly, so makecol32 and the getr32 family fit it whatever the current
    // colour depth is. The caller destroys it.
    BITMAP* bmp = create_bitmap_ex(32, 40, 24);
    // The size keeps each channel within 255: the last pixel has red 39 * 6 = 234, green 23 * 10 =
    // 230 and blue (39 + 23) * 4 = 248. A larger picture needs smaller factors.
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) putpixel(bmp, x, y, makecol32(x * 6, y * 10, (x + y) * 4));
    return bmp;
}

// The answer is in small letters and starts at the last dot of the file name. A dot in a folder's
// name does not count, nor does one that opens the name: ".hidden" has no extension,
// "/x/.hidden.bmp" has .bmp.
TEST(pictureNames, extensionsAreReadFromTheFileNameOnly) {
    struct { const char* path; const char* extension; } cases[] = {
        {"shot.png", ".png"}, {"SHOT.PNG", ".png"}, {"a.b.Tga", ".tga"}, {"folder.d/file", ""},
        {".hidden", ""}, {"/x/.hidden.bmp", ".bmp"}, {"plain", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFile::extensionOf(c.path), c.extension) << c.path;
}

TEST(pictureNames, onlyFormatsThatCanBeWrittenAreAccepted) {
    struct { const char* path; bool ok; } cases[] = {
        {"a.png", true}, {"a.bmp", true}, {"a.pcx", true}, {"a.tga", true}, {"a.PcX", true},
        {"a.jpg", false}, {"a.gif", false}, {"a", false}, {"png", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(pictureFile::supported(c.path, error), c.ok) << c.path;
        // A refusal must name the path given and list the endings that would work.
        if (!c.ok) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find(".png, .bmp, .pcx or .tga"), std::string::npos) << error;
        }
    }
}

// gtest builds the fixture anew for each extension, so each run starts with an empty folder and
// can expect exactly one file in it.
class savedPicture : public ::testing::TestWithParam<const char*> {
protected:
    scratchFolder folder;
};

TEST_P(savedPicture, readsBackPixelForPixel) {
    std::string file = folder / (std::string("shot") + GetParam());
    BITMAP* original = pattern();
    std::string error;
    ASSERT_TRUE(pictureFile::save(file, original, error)) << error;
    EXPECT_EQ(listFolder(folder.path), std::vector<std::string>{"shot" + std::string(GetParam())})
        << "no hidden partial file left";

    // Without this Allegro may convert the picture to the current colour depth while loading, and
    // the comparison would not see what the file holds. The usual mode is set again before the
    // first fatal check, so a failure there does not leave it changed for later tests.
    set_color_conversion(COLORCONV_NONE);
    // extensionOf answers in small letters, so "shot.PNG" goes through load_png as well.
    BITMAP* loaded = pictureFile::extensionOf(file) == ".png" ? load_png(file.c_str(), nullptr)
                                                               : load_bitmap(file.c_str(), nullptr);
    set_color_conversion(COLORCONV_TOTAL);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->w, original->w);
    ASSERT_EQ(loaded->h, original->h);
    // A file may come back at another depth than the 32 bits it was saved from, and the same
    // colour is then packed differently. So the channels are compared one by one, each read at its
    // own picture's depth, and alpha is left out.
    int depth = bitmap_color_depth(loaded);
    // Counted and checked once, so a broken format gives one failure with a number instead of up
    // to 40 * 24 = 960.
    int wrong = 0;
    for (int y = 0; y < original->h; ++y)
        for (int x = 0; x < original->w; ++x) {
            int a = getpixel(original, x, y), b = getpixel(loaded, x, y);
            if (getr32(a) != getr_depth(depth, b) || getg32(a) != getg_depth(depth, b) || getb32(a) != getb_depth(depth, b))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(loaded);
    destroy_bitmap(original);
}

INSTANTIATE_TEST_SUITE_P(formats, savedPicture, ::testing::Values(".png", ".bmp", ".pcx", ".tga", ".PNG"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the dot is skipped. Of the extensions listed, only .PNG has a
                             // capital P second, and it becomes "PNG_upper".
                             return std::string(info.param + 1) + (info.param[1] == 'P' ? "_upper" : "");
                         });

TEST(pngPictures, areOpaqueRgbSoViewersShowThem) {
    scratchFolder folder;
    BITMAP* original = pattern();
    std::string error;
    ASSERT_TRUE(pictureFile::save(folder / "shot.png", original, error)) << error;
    destroy_bitmap(original);
    std::string bytes = readWhole(folder / "shot.png");
    // Makes sure that byte 25 is there to be read. It comes after the 8-byte signature, the
    // chunk's length and type (4 each), width and height (4 each) and the bit depth (1).
    ASSERT_GT(bytes.size(), 26u);
    // The signature's first byte is not a letter; "PNG" starts at the second.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The IHDR chunk's colour type: 2 is RGB; 6 (RGB with alpha) would come out transparent.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(bytes[25])), 2);
}

// A picture goes in under a temporary name of its own: a file of the player's named as the
// hidden ".NAME" a picture was once written through is left alone, in every format.
TEST(savedPictures, neverTouchAFileOfThePlayersBesideThem) {
    scratchFolder folder;
    BITMAP* original = pattern();
    // All four formats share one folder, so the hidden files and pictures of earlier rounds are
    // still there when the next is saved.
    for (const char* name : {"shot.png", "shot.bmp", "shot.pcx", "shot.tga"}) {
        std::string hidden = folder / ("." + std::string(name));
        writeWhole(hidden, "the player's own file");
        std::string error;
        ASSERT_TRUE(pictureFile::save(folder / name, original, error)) << error;
        EXPECT_EQ(readWhole(hidden), "the player's own file") << name;
        std::string path = folder / name;
        BITMAP* back = pictureFile::extensionOf(path) == ".png" ? load_png(path.c_str(), nullptr)
                                                                : load_bitmap(path.c_str(), nullptr);
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(back->w, original->w);
        destroy_bitmap(back);
    }
    // Four pictures and the player's four hidden files; a ninth entry would be a temporary file
    // left behind.
    EXPECT_EQ(listFolder(folder.path).size(), 8u);
    destroy_bitmap(original);
}

TEST(pictureFailures, sayWhyAndLeaveNothingBehind) {
    scratchFolder folder;
    BITMAP* original = pattern();
    struct { std::string path; const char* says; } cases[] = {
        {folder / "shot.jpg", "must end in"},
        {folder / "missing/shot.png", "cannot save the picture"},
        {folder / "missing/shot.bmp", "cannot save the picture"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(pictureFile::save(c.path, original, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    std::string error;
    // A null picture is a plain failure, and the empty folder below shows that no file was begun
    // for it.
    EXPECT_FALSE(pictureFile::save(folder / "none.png", nullptr, error));
    EXPECT_TRUE(listFolder(folder.path).empty());
    destroy_bitmap(original);
}

// An empty answer means that the text names no usable folder. Only a quoted value that is absolute
// or starts with $HOME as a whole name counts, so "$HOMEX/P" is refused, and a slash at the end is
// dropped.
TEST(userDirs, picturesFolderIsReadAsTheShellWould) {
    struct { const char* what; const char* text; const char* expected; } cases[] = {
        {"home relative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics"},
        {"among others", "# made by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/P\"\n",
         "/home/p/P"},
        {"the home itself means unset", "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/P\"\n", ""},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/P\n", ""},
        {"relative", "XDG_PICTURES_DIR=\"P\"\n", ""},
        {"another variable", "XDG_PICTURES_DIRS=\"/x\"\n", ""},
        {"a later line wins", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"not $HOME", "XDG_PICTURES_DIR=\"$HOMEX/P\"\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(snapshotPlace::fromUserDirs(c.text, "/home/p"), c.expected) << c.what;
}

class snapshotFolder : public ::testing::Test {
protected:
    // HOME already points at this folder when SetUp runs, but nothing is there yet; it has to be
    // made before the .config inside it.
    void SetUp() override {
        ASSERT_EQ(mkdir(home().c_str(), 0755), 0);
        ASSERT_EQ(mkdir((folder / "home/.config").c_str(), 0755), 0);
    }
    std::string home() const { return folder / "home"; }
    // Declared before homeEnv, whose initializer uses it: members are set up in the order they are
    // declared.
    scratchFolder folder;
    // Cleared so that the pictures and config folders of whoever runs the tests cannot decide the
    // outcome; a test that needs one sets it itself.
    scopedEnv noPictures{"XDG_PICTURES_DIR", nullptr};
    scopedEnv noConfig{"XDG_CONFIG_HOME", nullptr};
    scopedEnv homeEnv{"HOME", folder / "home"};
};

// Each step adds a place that comes earlier in the order and leaves the later ones standing, so a
// changed answer shows precedence and not just the lack of a choice.
TEST_F(snapshotFolder, isTheFirstPlaceThatExistsInOrder) {
    std::string fallback = folder / "data/gamehost/korvath";
    // Nothing set, no ~/Pictures: ~/Pictures, where --help and the README say snapshots go,
    // made on the spot; the fallback is not touched.
    EXPECT_EQ(snapshotPlace::folder(fallback), home() + "/Pictures");
    EXPECT_TRUE(pathTools::isFolder(home() + "/Pictures"));
    EXPECT_FALSE(pathTools::exists(fallback));
    // Asked again now that the folder exists: the answer is the same.
    EXPECT_EQ(snapshotPlace::folder(fallback), home() + "/Pictures");

    // user-dirs.dirs names a folder that does not exist yet: not used.
    writeWhole(home() + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // A folder that user-dirs.dirs names is not made on the spot, unlike ~/Pictures. Once it
    // exists, it is preferred to ~/Pictures.
    EXPECT_EQ(snapshotPlace::folder(fallback), home() + "/Pictures");
    ASSERT_EQ(mkdir((home() + "/Fotos").c_str(), 0755), 0);
    EXPECT_EQ(snapshotPlace::folder(fallback), home() + "/Fotos");

    // The environment comes first.
    ASSERT_EQ(mkdir((folder / "shots").c_str(), 0755), 0);
    // user-dirs.dirs still names Fotos, which exists, so the variable wins over a usable entry.
    scopedEnv pictures("XDG_PICTURES_DIR", folder / "shots");
    EXPECT_EQ(snapshotPlace::folder(fallback), folder / "shots");
}

TEST_F(snapshotFolder, userDirsAreFoundUnderXdgConfigHome) {
    ASSERT_EQ(mkdir((folder / "cfg").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "elsewhere").c_str(), 0755), 0);
    writeWhole(folder / "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + folder / "elsewhere" + "\"\n");
    // The fixture has cleared this variable; with it set, the file is looked for there instead of
    // in ~/.config.
    scopedEnv config("XDG_CONFIG_HOME", folder / "cfg");
    EXPECT_EQ(snapshotPlace::folder(folder / "fallback"), folder / "elsewhere");
}

TEST_F(snapshotFolder, aFallbackThatCannotBeMadeGivesNoFolder) {
    // A file where ~/Pictures would be: the fallback, made on the spot, unless it cannot be.
    writeWhole(home() + "/Pictures", "not a folder");
    // None of the three levels below the scratch folder exists yet, so the parents have to be made
    // as well.
    std::string fallback = folder / "data/gamehost/korvath";
    EXPECT_EQ(snapshotPlace::folder(fallback), fallback);
    EXPECT_TRUE(pathTools::isFolder(fallback));
    // A plain file as the parent makes the fallback impossible to create. ~/Pictures is still
    // blocked from above, so no place is left and the answer is empty.
    writeWhole(folder / "file", "x");
    EXPECT_EQ(snapshotPlace::folder(folder / "file/sub"), "");
}

// A file is written under each name before the next is asked for. The first picture of a second
// has no number, and the next ones get -2 and -3.
TEST(snapshotNames, carryTheGameAndTheTimeAndNeverReplaceAPicture) {
    scratchFolder folder;
    std::string first = snapshotPlace::freeName(folder.path, "Korvath", someDay);
    EXPECT_EQ(first, folder / "Korvath-20261217-093320.png");
    writeWhole(first, "taken");
    std::string second = snapshotPlace::freeName(folder.path, "Korvath", someDay);
    EXPECT_EQ(second, folder / "Korvath-20261217-093320-2.png");
    writeWhole(second, "taken");
    EXPECT_EQ(snapshotPlace::freeName(folder.path, "Korvath", someDay), folder / "Korvath-20261217-093320-3.png");
    // The slash becomes an underscore, so the picture stays in this folder. No number is added,
    // because the files already there belong to another name.
    EXPECT_EQ(snapshotPlace::freeName(folder.path, "a/b", someDay), folder / "a_b-20261217-093320.png");
}

}  // namespace
