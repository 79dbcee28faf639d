// The window icon: .bmp files read without Allegro, pixel for pixel as Allegro reads them,
// turned into XPM that names every colour; files that are no icon refused in one line.
#include "uiTestSupport.h"
#include "windowIcon.h"

extern "C" void* allegro_icon;

namespace {

// Decodes XPM lines back into 0xRRGGBB pixels (0xFF00FF for "None").
windowIcon::picture decode(const std::vector<std::string>& lines) {
    windowIcon::picture out;
    int colours = 0, cpp = 0;
    std::sscanf(lines.at(0).c_str(), "%d %d %d %d", &out.w, &out.h, &colours, &cpp);
    std::map<std::string, std::uint32_t> codes;
    for (int i = 1; i <= colours; ++i) {
        const std::string& line = lines.at(static_cast<std::size_t>(i));
        std::string value = line.substr(static_cast<std::size_t>(cpp) + 3);
        codes[line.substr(0, static_cast<std::size_t>(cpp))] =
            value == "None" ? 0xFF00FFu : static_cast<std::uint32_t>(std::stoul(value.substr(1), nullptr, 16));
    }
    for (int y = 0; y < out.h; ++y) {
        const std::string& row = lines.at(static_cast<std::size_t>(1 + colours + y));
        EXPECT_EQ(row.size(), static_cast<std::size_t>(out.w * cpp));
        for (int x = 0; x < out.w; ++x)
            out.pixels.push_back(codes.at(row.substr(static_cast<std::size_t>(x * cpp), static_cast<std::size_t>(cpp))));
    }
    return out;
}

TEST(windowIcon, readsTheGamesIconAsAllegroDoes) {
    std::string path = KORVATH_GAME_DIR "/korvath.bmp";
    windowIcon::picture icon;
    std::string error;
    ASSERT_TRUE(windowIcon::readBmp(path, icon, error)) << error;
    BITMAP* allegro = load_bitmap(path.c_str(), nullptr);
    ASSERT_NE(allegro, nullptr);
    ASSERT_EQ(icon.w, allegro->w);
    ASSERT_EQ(icon.h, allegro->h);
    int wrong = 0;
    for (int y = 0; y < icon.h; ++y)
        for (int x = 0; x < icon.w; ++x) {
            int c = getpixel(allegro, x, y);
            std::uint32_t expected = (std::uint32_t(getr(c)) << 16) | (std::uint32_t(getg(c)) << 8) | getb(c);
            if (icon.pixels[static_cast<std::size_t>(y * icon.w + x)] != expected) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(allegro);
    EXPECT_EQ(decode(windowIcon::xpm(icon)).pixels, icon.pixels);
}

TEST(windowIcon, xpmNamesEachColourOnceAndKeepsTheMaskSeeThrough) {
    windowIcon::picture icon;
    icon.w = 3;
    icon.h = 2;
    icon.pixels = {0xFF00FF, 0x123456, 0x123456, 0x000000, 0xFFFFFF, 0xFF00FF};
    std::vector<std::string> lines = windowIcon::xpm(icon);
    ASSERT_EQ(lines.size(), 1u + 4u + 2u);
    EXPECT_EQ(lines[0], "3 2 4 2");
    EXPECT_EQ(lines[1], "00 c None");
    EXPECT_EQ(lines[2], "01 c #123456");
    EXPECT_EQ(lines[5], "000101");
    EXPECT_EQ(decode(lines).pixels, icon.pixels);
}

TEST(windowIcon, everyColourOfALargeIconKeepsItsOwnCode) {
    windowIcon::picture icon;
    icon.w = icon.h = 64;
    for (std::uint32_t i = 0; i < 64 * 64; ++i) icon.pixels.push_back(i * 977u & 0xFFFFFFu);
    EXPECT_EQ(decode(windowIcon::xpm(icon)).pixels, icon.pixels);
}

TEST(windowIcon, refusesWhatIsNoIcon) {
    scratchFolder folder;
    BITMAP* eight = create_bitmap_ex(8, 16, 16);
    clear_to_color(eight, 3);
    save_bitmap((folder / "eight.bmp").c_str(), eight, default_palette);
    destroy_bitmap(eight);
    BITMAP* huge = create_bitmap_ex(32, 300, 4);
    clear_to_color(huge, makecol(1, 2, 3));
    save_bitmap((folder / "huge.bmp").c_str(), huge, nullptr);
    destroy_bitmap(huge);
    BITMAP* fine = create_bitmap_ex(32, 32, 32);
    clear_to_color(fine, makecol(1, 2, 3));
    save_bitmap((folder / "fine.bmp").c_str(), fine, nullptr);
    destroy_bitmap(fine);
    std::string whole = readWhole(folder / "fine.bmp");
    writeWhole(folder / "short.bmp", whole.substr(0, whole.size() / 2));
    writeWhole(folder / "text.bmp", "this is no picture at all, not even a short one, but long enough for a header");
    // The most negative height, which no height turned the right way up matches.
    std::string upsideDown = whole;
    upsideDown.replace(22, 4, std::string("\x00\x00\x00\x80", 4));
    writeWhole(folder / "upsideDown.bmp", upsideDown);
    mkdir((folder / "folder.bmp").c_str(), 0755);
    // A hole of 64 MiB: far past any icon, and nothing of it is read.
    writeWhole(folder / "big.bmp", "");
    ASSERT_EQ(truncate((folder / "big.bmp").c_str(), 64L << 20), 0);

    struct { std::string path; const char* says; } cases[] = {
        {folder / "missing.bmp", "cannot read"},
        {folder / "text.bmp", "not a .bmp"},
        {folder / "eight.bmp", "24- or 32-bit"},
        {folder / "huge.bmp", "at most 256x256"},
        {folder / "short.bmp", "cut short"},
        {folder / "upsideDown.bmp", "at most 256x256"},
        {folder / "folder.bmp", "is not a file"},
        {folder / "big.bmp", "too large"},
    };
    for (const auto& c : cases) {
        windowIcon::picture icon;
        std::string error;
        EXPECT_FALSE(windowIcon::readBmp(c.path, icon, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    windowIcon::picture icon;
    std::string error;
    EXPECT_TRUE(windowIcon::readBmp(folder / "fine.bmp", icon, error)) << error;
    EXPECT_EQ(icon.pixels.at(0), 0x010203u);
}

// A FIFO would hold the launcher's start for ever, and /dev/zero grow it without end: both
// are refused without a byte read. Each is tried in a child that an alarm ends if it hangs.
TEST(windowIconDeathTest, aFifoOrADeviceIsRefusedWithoutReadingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scratchFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo.bmp").c_str(), 0644), 0);
    // The child makes a scratch folder of its own, hence the pattern for the FIFO's folder.
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {folder / "fifo.bmp", "the icon /.*/fifo\\.bmp is not a file"},
        {"/dev/zero", "the icon /dev/zero is not a file"},
    };
    for (const auto& c : cases) {
        const std::string& path = c.path;
        EXPECT_EXIT(
            {
                alarm(10);
                windowIcon icon;
                bool installed = icon.install(path);
                std::fprintf(stderr, "%s\n", icon.error.c_str());
                std::_Exit(installed ? 1 : 0);
            },
            testing::ExitedWithCode(0), c.says)
            << path;
    }
}

// Allegro asks the X server for every colour of the XPM it is handed, one round trip each:
// it gets the icon in a few colours (the most used, then each time the one farthest from
// those kept), every other pixel the nearest of them, see-through pixels see-through.
TEST(windowIcon, allegrosIconKeepsAFewColoursSpreadOverThePicture) {
    windowIcon::picture icon;
    icon.w = 8;
    icon.h = 4;
    // Four colours used 8, 6, 5 and 4 times, two rare ones near the first and the third, then
    // see-through pixels.
    const std::uint32_t red = 0xC00000, green = 0x00C000, blue = 0x0000C0, pale = 0x30E030;
    for (int i = 0; i < 8; ++i) icon.pixels.push_back(red);
    for (int i = 0; i < 6; ++i) icon.pixels.push_back(green);
    for (int i = 0; i < 5; ++i) icon.pixels.push_back(blue);
    for (int i = 0; i < 4; ++i) icon.pixels.push_back(pale);
    icon.pixels.push_back(0xB01010);
    icon.pixels.push_back(0x1010B0);
    while (icon.pixels.size() < 32) icon.pixels.push_back(0xFF00FF);
    struct c {
        std::size_t most;
        std::uint32_t rareRed, rareBlue;
    };
    for (const c k : {c{3, red, blue}, c{4, red, blue}, c{6, 0xB01010, 0x1010B0}, c{16, 0xB01010, 0x1010B0}}) {
        const windowIcon::picture few = windowIcon::fewColours(icon, k.most);
        EXPECT_EQ(few.pixels[23], k.rareRed) << k.most;
        EXPECT_EQ(few.pixels[24], k.rareBlue) << k.most;
        for (std::size_t i = 25; i < 32; ++i) EXPECT_EQ(few.pixels[i], 0xFF00FFu) << "see-through, " << k.most;
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(few.pixels[i], red);
        // The pale green is the least used of four: with three colours it takes the nearest.
        EXPECT_EQ(few.pixels[20], k.most == 3 ? green : pale) << k.most;
    }
    windowIcon installed;
    ASSERT_TRUE(installed.install(KORVATH_GAME_DIR "/korvath.bmp")) << installed.error;
    const char* const* data = static_cast<const char* const*>(allegro_icon);
    int w = 0, h = 0, colours = 0;
    ASSERT_EQ(std::sscanf(data[0], "%d %d %d", &w, &h, &colours), 3);
    EXPECT_LE(colours, 17) << "16 colours and the see-through one";
    EXPECT_EQ(w, installed.image().w);
    EXPECT_EQ(h, installed.image().h);
}

TEST(windowIcon, isHandedToAllegroUntilItGoes) {
    void* allegrosOwn = allegro_icon;
    {
        windowIcon icon;
        EXPECT_FALSE(icon.install("/nonexistent/icon.bmp"));
        EXPECT_EQ(allegro_icon, allegrosOwn);
        ASSERT_TRUE(icon.install(KORVATH_GAME_DIR "/korvath.bmp")) << icon.error;
        ASSERT_NE(allegro_icon, nullptr);
        const char* const* data = static_cast<const char* const*>(allegro_icon);
        EXPECT_EQ(std::string(data[0]).substr(0, 6), "32 32 ");
        // A second game's icon replaces the first; Allegro's own is still what comes back.
        ASSERT_TRUE(icon.install(KORVATH_GAME_DIR "/korvath.bmp")) << icon.error;
    }
    EXPECT_EQ(allegro_icon, allegrosOwn);
}

}  // namespace
