// Datafiles packed by Allegro's own dat tool, as a host author packs pictures and sounds of
// their own: every packing, stripped or not, with dat's info object, a picture with alpha,
// a large picture, a long sound and objects of other kinds after the sounds. Each one must
// pass the check and start the game with every picture and sound as it was made.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/korvathFixture.h"
#include "plugin/mediaFiles.h"
#include "datafile/datafileCheck.h"
#include "world/scratchGame.h"
#include "datafile/datafileIndex.h"

namespace {

using namespace mediaFiles;

// What one case puts in the datafile and how dat packs it.
struct toolCase {
    const char* name;
    const char* packing;  // dat's -c0 (none), -c1 (each object) or -c2 (the whole file)
    bool strip;           // -s1: no info object, no file names or dates
    bool sorted;          // dat's own order, by name, instead of -n0's order of adding
    bool alpha;           // picture 3 from a TGA with alpha, grabbed at -bpp 32 (stored as -32)
    bool large;           // picture 0 of 1280x960
    bool longSound;       // sound 24 of 12 seconds
    bool extras;          // raw data, a font and a nested datafile after the sounds
    int depth;            // the colour depth the game runs in
};

std::ostream& operator<<(std::ostream& out, const toolCase& c) { return out << c.name; }

const int alphaPicture = 3;

int pictureWidth(const toolCase& c, int i) { return c.large && i == 0 ? 1280 : 6 + i; }
int pictureHeight(const toolCase& c, int i) { return c.large && i == 0 ? 960 : 4 + (i * 3) % 5; }

// Picture i's pixels: its own colours, and for the alpha picture a clear left edge and a
// half-clear top row (the game shows under half-clear pixels as see-through).
rgba pictureColour(const toolCase& c, int i, int x, int y) {
    scratch::rgb p = scratch::pictureColour(i, x, y);
    int a = 255;
    if (c.alpha && i == alphaPicture) a = x < 2 ? 0 : y == 0 ? 100 : x == 2 ? 128 : 255;
    return {p.r, p.g, p.b, a};
}

soundMade soundOf(const toolCase& c, int i) {
    static const soundMade kinds[5] = {{8, false, 11025, 301, 0}, {8, true, 22050, 150, 0}, {16, false, 8000, 257, 0},
                                       {16, true, 44100, 129, 0}, {8, false, 11025, 1, 0}};
    soundMade s = kinds[i];
    if (c.longSound && i == 0) s = {16, true, 22050, 12 * 22050, 0};
    s.seed = 24 + i;
    return s;
}

// The source files, named so that dat's order by name is the game's order, written into
// the scratch folder and removed again.
class sourceFiles {
public:
    ~sourceFiles() {
        for (const std::string& path : made) std::remove(path.c_str());
        rmdir("made");
    }
    std::string write(const std::string& name, const std::string& bytes) {
        mkdir("made", 0700);
        std::string path = "made/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        made.push_back(path);
        return path;
    }
    void add(const std::string& path) { made.push_back(path); }

private:
    std::vector<std::string> made;
};

// Runs dat on the game's datafile with `options` and `files`; its exit status.
int runDat(const toolCase& c, const std::string& options, const std::vector<std::string>& files,
           std::string& log) {
    std::string command = std::string("'") + KORVATH_DAT_TOOL + "' -a " + c.packing + (c.strip ? " -s1" : "") +
                          (c.sorted ? "" : " -n0") + " " + options + " games/korvath/korvath.dat";
    for (const std::string& f : files) command += " " + f;
    int status = std::system((command + " > made/dat.log 2>&1").c_str());
    std::ifstream in("made/dat.log");
    log = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove("made/dat.log");
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Packs the case's datafile the way a host author would, with dat.
void packWithDat(const toolCase& c, sourceFiles& files) {
    std::string log;
    std::vector<std::string> plain, grabbedAlpha;
    auto flush = [&](std::vector<std::string>& batch, const char* options) {
        if (batch.empty()) return;
        ASSERT_EQ(runDat(c, options, batch, log), 0) << log;
        batch.clear();
    };
    for (int i = 0; i < 24; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.%s", i, c.alpha && i == alphaPicture ? "tga" : "bmp");
        paint colour = [&c, i](int x, int y) { return pictureColour(c, i, x, y); };
        int w = pictureWidth(c, i), h = pictureHeight(c, i);
        if (c.alpha && i == alphaPicture) {
            ASSERT_NO_FATAL_FAILURE(flush(plain, "-bpp 24 -t BMP"));
            grabbedAlpha.push_back(files.write(name, tgaFile(w, h, colour)));
            ASSERT_NO_FATAL_FAILURE(flush(grabbedAlpha, "-bpp 32 -t BMP"));
        } else {
            plain.push_back(files.write(name, bmpFile(w, h, colour)));
        }
    }
    ASSERT_NO_FATAL_FAILURE(flush(plain, "-bpp 24 -t BMP"));
    std::vector<std::string> sounds;
    for (int i = 0; i < 5; ++i) sounds.push_back(files.write("s" + std::to_string(i) + ".wav", wavFile(soundOf(c, i))));
    ASSERT_NO_FATAL_FAILURE(flush(sounds, "-t SAMP"));
    if (!c.extras) return;
    // Names after the sounds' in dat's order too.
    std::vector<std::string> raw{files.write("xraw.bin", "bytes the game never reads")};
    ASSERT_NO_FATAL_FAILURE(flush(raw, "-t DATA"));
    std::vector<std::string> font{files.write("xfont.bmp", fontPicture())};
    ASSERT_NO_FATAL_FAILURE(flush(font, "-bpp 24 -t FONT"));
    // A datafile of its own (a picture and a sound), added as a nested one.
    std::string inner = "made/ysub.dat";
    files.add(inner);
    std::string innerPicture = files.write("inner.bmp", bmpFile(3, 2, [](int x, int y) { return rgba{x * 80, y * 90, 7, 255}; }));
    std::string innerSound = files.write("inner.wav", wavFile({16, false, 11025, 40, 9}));
    std::string command = std::string("'") + KORVATH_DAT_TOOL + "' -a " + c.packing + " -bpp 24 -t BMP " + inner + " " +
                          innerPicture + " > made/dat.log 2>&1 && '" + KORVATH_DAT_TOOL + "' -a " + c.packing +
                          " -t SAMP " + inner + " " + innerSound + " >> made/dat.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::remove("made/dat.log");
    std::vector<std::string> nested{inner};
    ASSERT_NO_FATAL_FAILURE(flush(nested, "-t FILE"));
}

// Every pixel of the game's picture against the colours it was made of: in the game's
// depth, with what alpha leaves more than half clear turned into the mask colour.
void expectPicture(const toolCase& c, int i, BITMAP* picture) {
    SCOPED_TRACE("picture " + std::to_string(i));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, pictureWidth(c, i));
    ASSERT_EQ(picture->h, pictureHeight(c, i));
    EXPECT_EQ(bitmap_color_depth(picture), c.depth);
    int wrong = 0, clear = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            rgba made = pictureColour(c, i, x, y);
            int want = made.a < 128 ? bitmap_mask_color(picture) : makecol_depth(c.depth, made.r, made.g, made.b);
            if (made.a < 128) ++clear;
            if (getpixel(picture, x, y) != want && wrong++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << getpixel(picture, x, y)
                              << ", not " << want;
        }
    EXPECT_EQ(wrong, 0);
    if (c.alpha && i == alphaPicture) {
        EXPECT_GT(clear, picture->h * 2);
    }
}

// The game's sound against the one made: its kind, length and every sample (Allegro keeps
// 16-bit samples unsigned).
void expectSound(const toolCase& c, int i, const SAMPLE* sound) {
    SCOPED_TRACE("sound " + std::to_string(sound::first + i));
    ASSERT_NE(sound, nullptr);
    soundMade made = soundOf(c, i);
    EXPECT_EQ(sound->bits, made.bits);
    EXPECT_EQ(sound->stereo != 0, made.stereo);
    EXPECT_EQ(sound->freq, made.rate);
    ASSERT_EQ(static_cast<long>(sound->len), made.frames);
    long wrong = 0;
    for (long k = 0; k < made.values(); ++k) {
        int got = made.bits == 8 ? static_cast<const unsigned char*>(sound->data)[k]
                                 : static_cast<const uint16_t*>(sound->data)[k];
        int want = made.bits == 8 ? made.value(k) : (made.value(k) ^ 0x8000) & 0xFFFF;
        if (got != want) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

class DatafileToolTest : public ::testing::TestWithParam<toolCase> {
protected:
    void SetUp() override { set_color_depth(GetParam().depth); }
    void TearDown() override { set_color_depth(32); }
};

TEST_P(DatafileToolTest, PassesTheCheckAndStartsTheGameWithItsPicturesAndSounds) {
    const toolCase& c = GetParam();
    scratch::scratchFolder folder;
    sourceFiles files;
    ASSERT_NO_FATAL_FAILURE(packWithDat(c, files));

    EXPECT_EQ(datafileCheck::problem("games/korvath/korvath.dat"), "");
    savedOptions keep;
    Korvath game;
    ASSERT_NE(game.world, nullptr) << game.problem;
    game.world->gameClock->setStopped(true);
    ASSERT_TRUE(game.Start()) << allegro_error;
    EXPECT_FALSE(game.Update());
    BITMAP* frame = create_bitmap(640, 480);
    ASSERT_NE(frame, nullptr);
    game.Draw(frame);
    destroy_bitmap(frame);

    for (int i = 0; i < 24; ++i) expectPicture(c, i, game.world->getBitmap(i));
    for (int i = 0; i < sound::count; ++i) expectSound(c, i, game.world->getSample(sound::first + i));
}

// Each case holds something the game used to refuse: dat's info object (written unless
// -s1 strips it), a picture with alpha, one larger than the game's art, a sound longer than
// its art, or objects of other kinds.
const toolCase toolCases[] = {
    //  name                                packing strip  sorted alpha  large  long   extras depth
    {"unpacked, with dat's info",            "-c0", false, false, false, false, false, false, 32},
    {"each object packed, with dat's info",  "-c1", false, false, false, false, false, false, 32},
    {"whole file packed, with dat's info",   "-c2", false, false, false, false, false, false, 32},
    {"unpacked, stripped, alpha",            "-c0", true,  false, true,  false, false, false, 32},
    {"each object packed, stripped, alpha",  "-c1", true,  false, true,  false, false, false, 32},
    {"whole file packed, stripped, alpha",   "-c2", true,  false, true,  false, false, false, 32},
    {"unpacked, stripped, large picture",    "-c0", true,  false, false, true,  false, false, 32},
    {"each object packed, stripped, large",  "-c1", true,  false, false, true,  false, false, 32},
    {"whole file packed, stripped, long",    "-c2", true,  false, false, false, true,  false, 32},
    {"unpacked, stripped, long sound",       "-c0", true,  false, false, false, true,  false, 32},
    {"unpacked, stripped, other kinds",      "-c0", true,  false, false, false, false, true,  32},
    {"each object packed, other kinds",      "-c1", true,  false, false, false, false, true,  32},
    {"whole file packed, other kinds",       "-c2", false, false, false, false, false, true,  32},
    {"in dat's order by name, alpha",        "-c1", false, true,  true,  false, false, true,  32},
    {"all of it at 16 bits",                 "-c2", false, false, true,  true,  true,  true,  16},
    {"all of it stripped at 24 bits",        "-c1", true,  false, true,  true,  true,  true,  24},
};

std::string caseName(const ::testing::TestParamInfo<toolCase>& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Packings, DatafileToolTest, ::testing::ValuesIn(toolCases), caseName);

}  // namespace
