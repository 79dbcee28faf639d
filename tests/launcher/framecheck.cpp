// Reads frames the launcher saved, for the scripts that check it and play the game through X:
//   framecheck match SHOT DATAFILE INDEX
//       share of sky pixels (rows 0..300) equal to the datafile's picture INDEX; passes at 90%
//   framecheck pixel SHOT X Y
//       prints the pixel's "R G B"
//   framecheck text SHOT X Y left|centre|right R G B TEXT
//       whether every pixel Allegro's font lights for TEXT at (X, Y) has colour R G B
//   framecheck share SHOT X0 Y0 X1 Y1 R G B
//       prints the whole percentage of the rectangle's pixels that have colour R G B
//   framecheck diff SHOT_A SHOT_B X0 Y0 X1 Y1
//       prints how many pixels of the rectangle differ between the two frames
// Rectangles include both corners. Exit status: 0 pass (match, text) or done (pixel, share,
// diff), 1 mismatch, 2 usage, 3 unreadable input, 4 the check could not fail.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Allows the small rounding of a window that had to fall back to 16-bit colour.
const int tolerance = 8;

struct colour {
    int r, g, b;
};

bool near(int a, int b) { return std::abs(a - b) <= tolerance; }

colour pixelOf(BITMAP* bmp, int x, int y) {
    int c = getpixel(bmp, x, y), depth = bitmap_color_depth(bmp);
    return {getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)};
}

bool same(colour a, colour b) { return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b); }

BITMAP* loadShot(const char* file) {
    PALETTE palette;
    BITMAP* shot = load_bitmap(file, palette);
    if (!shot) std::fprintf(stderr, "framecheck: cannot read the picture %s\n", file);
    return shot;
}

bool readInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno || !*text || *end || value < -100000 || value > 100000) return false;
    out = static_cast<int>(value);
    return true;
}

bool readInts(char** args, int count, int* out) {
    for (int i = 0; i < count; ++i)
        if (!readInt(args[i], out[i])) return false;
    return true;
}

// The rectangle clipped to the picture; false if nothing of it is left.
bool clipTo(BITMAP* bmp, int& x0, int& y0, int& x1, int& y1) {
    if (x0 > x1 || y0 > y1) return false;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 >= bmp->w) x1 = bmp->w - 1;
    if (y1 >= bmp->h) y1 = bmp->h - 1;
    return x0 <= x1 && y0 <= y1;
}

// The sky region that `match` compares, and the share of it that must agree.
const int skyRows = 301;
const double needed = 0.90;

bool samePixel(BITMAP* a, int x, int y, BITMAP* b) {
    if (x >= b->w || y >= b->h) return false;
    return same(pixelOf(a, x, y), pixelOf(b, x, y));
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
        std::fprintf(stderr, "framecheck: cannot read the datafile %s\n", dataFile);
        destroy_bitmap(shot);
        return 3;
    }
    int count = 0;
    while (data[count].type != DAT_END) ++count;
    if (index < 0 || index >= count || data[index].type != DAT_BITMAP) {
        std::fprintf(stderr, "framecheck: %s has no picture at position %d\n", dataFile, index);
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
    std::printf("framecheck: %.1f%% of rows 0..%d match picture %d (%dx%d); black frame %.1f%%, "
                "altered picture %.1f%%\n",
                share * 100, skyRows - 1, index, picture->w, picture->h, blackShare * 100, otherShare * 100);
    int result = share >= needed ? 0 : 1;
    if (otherShare >= needed) {
        std::fprintf(stderr, "framecheck: the check cannot tell an altered picture from the original\n");
        result = 4;
    }
    if (blackShare >= needed)
        std::printf("framecheck: note: the picture is itself mostly black here, so a black frame "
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
        std::fprintf(stderr, "framecheck: (%d, %d) is outside the %dx%d picture\n", x, y, shot->w, shot->h);
        result = 3;
    } else {
        int c = getpixel(shot, x, y), depth = bitmap_color_depth(shot);
        std::printf("%d %d %d\n", getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c));
    }
    destroy_bitmap(shot);
    return result;
}

int text(const char* shotFile, int x, int y, const std::string& align, colour want, const char* words) {
    if (align != "left" && align != "centre" && align != "right") {
        std::fprintf(stderr, "framecheck: alignment must be left, centre or right, not %s\n",
                     align.c_str());
        return 2;
    }
    BITMAP* shot = loadShot(shotFile);
    if (!shot) return 3;
    // The text is drawn alone on a blank sheet of the frame's size, aligned as the game
    // aligns it, and each lit pixel of the sheet is looked up in the frame.
    BITMAP* sheet = create_bitmap_ex(32, shot->w, shot->h);
    clear_to_color(sheet, makecol32(0, 0, 0));
    int white = makecol32(255, 255, 255);
    if (align == "left")
        textout_ex(sheet, font, words, x, y, white, -1);
    else if (align == "centre")
        textout_centre_ex(sheet, font, words, x, y, white, -1);
    else
        textout_right_ex(sheet, font, words, x, y, white, -1);
    int lit = 0, matching = 0;
    for (int sy = 0; sy < sheet->h; ++sy)
        for (int sx = 0; sx < sheet->w; ++sx) {
            if (getpixel(sheet, sx, sy) != white) continue;
            ++lit;
            if (same(pixelOf(shot, sx, sy), want)) ++matching;
        }
    destroy_bitmap(sheet);
    destroy_bitmap(shot);
    std::printf("framecheck: %d of %d pixels of '%s' at (%d, %d) are %d %d %d\n", matching, lit,
                words, x, y, want.r, want.g, want.b);
    if (lit == 0) {
        std::fprintf(stderr, "framecheck: '%s' lights no pixel of the frame, so it cannot be missing\n",
                     words);
        return 4;
    }
    return matching == lit ? 0 : 1;
}

int share(const char* shotFile, int* box, colour want) {
    BITMAP* shot = loadShot(shotFile);
    if (!shot) return 3;
    int x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    if (!clipTo(shot, x0, y0, x1, y1)) {
        std::fprintf(stderr, "framecheck: the rectangle lies outside the %dx%d picture\n", shot->w,
                     shot->h);
        destroy_bitmap(shot);
        return 3;
    }
    long matching = 0, total = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++total)
            if (same(pixelOf(shot, x, y), want)) ++matching;
    destroy_bitmap(shot);
    std::printf("%ld\n", matching * 100 / total);
    return 0;
}

int diff(const char* fileA, const char* fileB, int* box) {
    BITMAP* a = loadShot(fileA);
    if (!a) return 3;
    BITMAP* b = loadShot(fileB);
    if (!b) {
        destroy_bitmap(a);
        return 3;
    }
    int result = 0;
    int x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    if (a->w != b->w || a->h != b->h) {
        std::fprintf(stderr, "framecheck: the frames differ in size\n");
        result = 3;
    } else if (!clipTo(a, x0, y0, x1, y1)) {
        std::fprintf(stderr, "framecheck: the rectangle lies outside the %dx%d picture\n", a->w, a->h);
        result = 3;
    } else {
        long differing = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!same(pixelOf(a, x, y), pixelOf(b, x, y))) ++differing;
        std::printf("%ld\n", differing);
    }
    destroy_bitmap(b);
    destroy_bitmap(a);
    return result;
}

int usage() {
    std::fprintf(stderr,
                 "usage: framecheck match SHOT DATAFILE INDEX\n"
                 "       framecheck pixel SHOT X Y\n"
                 "       framecheck text SHOT X Y left|centre|right R G B TEXT\n"
                 "       framecheck share SHOT X0 Y0 X1 Y1 R G B\n"
                 "       framecheck diff SHOT_A SHOT_B X0 Y0 X1 Y1\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Loading pictures and drawing text off-screen needs no display.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "framecheck: cannot start Allegro: %s\n", allegro_error);
        return 3;
    }
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    if (argc < 2) return usage();
    std::string command = argv[1];
    int n[7];
    if (command == "match" && argc == 5 && readInt(argv[4], n[0])) return match(argv[2], argv[3], n[0]);
    if (command == "pixel" && argc == 5 && readInts(argv + 3, 2, n)) return pixel(argv[2], n[0], n[1]);
    if (command == "text" && argc == 10 && readInts(argv + 3, 2, n) && readInts(argv + 6, 3, n + 2))
        return text(argv[2], n[0], n[1], argv[5], {n[2], n[3], n[4]}, argv[9]);
    if (command == "share" && argc == 10 && readInts(argv + 3, 7, n))
        return share(argv[2], n, {n[4], n[5], n[6]});
    if (command == "diff" && argc == 8 && readInts(argv + 4, 4, n)) return diff(argv[2], argv[3], n);
    return usage();
}
