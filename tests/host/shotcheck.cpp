// Checks frames the launcher saved: compares one with a picture of a datafile, or reads pixels.
//   shotcheck match SHOT DATAFILE INDEX   share of sky pixels (rows 0..300) equal to the picture
//   shotcheck pixel SHOT X Y              prints the pixel's "R G B"
// Exit status: 0 pass, 1 mismatch, 2 usage, 3 unreadable input, 4 the check could not fail.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int skyRows = 301;
const double needed = 0.90;
// Allows the small rounding of a window that had to fall back to 16-bit colour.
const int tolerance = 8;

bool near(int a, int b) { return std::abs(a - b) <= tolerance; }

bool samePixel(BITMAP* a, int x, int y, BITMAP* b) {
    if (x >= b->w || y >= b->h) return false;
    int pa = getpixel(a, x, y), pb = getpixel(b, x, y);
    int da = bitmap_color_depth(a), db = bitmap_color_depth(b);
    return near(getr_depth(da, pa), getr_depth(db, pb)) && near(getg_depth(da, pa), getg_depth(db, pb)) &&
           near(getb_depth(da, pa), getb_depth(db, pb));
}

// Share of the sky region of `shot` (its full width) whose pixels equal `picture`'s.
double matchShare(BITMAP* shot, BITMAP* picture) {
    int rows = shot->h < skyRows ? shot->h : skyRows;
    long equal = 0, total = static_cast<long>(rows) * shot->w;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < shot->w; ++x)
            if (samePixel(shot, x, y, picture)) ++equal;
    return total ? static_cast<double>(equal) / total : 0.0;
}

BITMAP* loadShot(const char* file) {
    PALETTE palette;
    BITMAP* shot = load_bitmap(file, palette);
    if (!shot) std::fprintf(stderr, "shotcheck: cannot read the picture %s\n", file);
    return shot;
}

// The picture with the top bit of every colour channel flipped: every pixel differs by 128.
BITMAP* flipped(BITMAP* picture) {
    BITMAP* copy = create_bitmap_ex(32, picture->w, picture->h);
    int depth = bitmap_color_depth(picture);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            int c = getpixel(picture, x, y);
            putpixel(copy, x, y, makecol32(getr_depth(depth, c) ^ 0x80, getg_depth(depth, c) ^ 0x80,
                                           getb_depth(depth, c) ^ 0x80));
        }
    return copy;
}

int match(const char* shotFile, const char* dataFile, int index) {
    BITMAP* shot = loadShot(shotFile);
    if (!shot) return 3;
    DATAFILE* data = load_datafile(dataFile);
    if (!data) {
        std::fprintf(stderr, "shotcheck: cannot read the datafile %s\n", dataFile);
        destroy_bitmap(shot);
        return 3;
    }
    int count = 0;
    while (data[count].type != DAT_END) ++count;
    if (index < 0 || index >= count || data[index].type != DAT_BITMAP) {
        std::fprintf(stderr, "shotcheck: %s has no picture at position %d\n", dataFile, index);
        unload_datafile(data);
        destroy_bitmap(shot);
        return 3;
    }
    BITMAP* picture = static_cast<BITMAP*>(data[index].dat);

    // The comparison must be able to say no: a frame of other colours has to score low.
    BITMAP* black = create_bitmap_ex(32, shot->w, shot->h);
    clear_to_color(black, makecol32(0, 0, 0));
    BITMAP* other = flipped(picture);
    double share = matchShare(shot, picture);
    double blackShare = matchShare(black, picture);
    double otherShare = matchShare(other, picture);
    std::printf("shotcheck: %.1f%% of rows 0..%d match picture %d (%dx%d); black frame %.1f%%, "
                "altered picture %.1f%%\n",
                share * 100, skyRows - 1, index, picture->w, picture->h, blackShare * 100, otherShare * 100);
    int result = share >= needed ? 0 : 1;
    if (otherShare >= needed) {
        std::fprintf(stderr, "shotcheck: the check cannot tell an altered picture from the original\n");
        result = 4;
    }
    if (blackShare >= needed)
        std::printf("shotcheck: note: the picture is itself mostly black here, so a black frame "
                    "would pass too\n");
    destroy_bitmap(other);
    destroy_bitmap(black);
    unload_datafile(data);
    destroy_bitmap(shot);
    return result;
}

int pixel(const char* shotFile, int x, int y) {
    BITMAP* shot = loadShot(shotFile);
    if (!shot) return 3;
    int result = 0;
    if (x < 0 || y < 0 || x >= shot->w || y >= shot->h) {
        std::fprintf(stderr, "shotcheck: (%d, %d) is outside the %dx%d picture\n", x, y, shot->w, shot->h);
        result = 3;
    } else {
        int c = getpixel(shot, x, y), depth = bitmap_color_depth(shot);
        std::printf("%d %d %d\n", getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c));
    }
    destroy_bitmap(shot);
    return result;
}

bool readInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno || !*text || *end || value < -100000 || value > 100000) return false;
    out = static_cast<int>(value);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: shotcheck match SHOT DATAFILE INDEX | shotcheck pixel SHOT X Y\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Loading and comparing pictures needs no display.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "shotcheck: cannot start Allegro: %s\n", allegro_error);
        return 3;
    }
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    int a = 0, b = 0;
    if (argc == 5 && std::strcmp(argv[1], "match") == 0 && readInt(argv[4], a))
        return match(argv[2], argv[3], a);
    if (argc == 5 && std::strcmp(argv[1], "pixel") == 0 && readInt(argv[3], a) && readInt(argv[4], b))
        return pixel(argv[2], a, b);
    return usage();
}
