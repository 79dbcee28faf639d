// Build-time tool: turns the game's desktop icon (a .bmp whose mask colour marks what lies
// outside the picture) into what desktops read: a PNG of a given size, each pixel repeated
// so the pixel-art icon stays sharp, or a scalable SVG of the same pixels.
//
// Usage: iconPicture <icon.bmp> <out.png> <size>
//        iconPicture <icon.bmp> <out.svg>
#include <allegro.h>
#include <loadpng.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Allegro's mask colour in a 32-bit picture: the pixels a desktop should see through.
bool outside(BITMAP* icon, int x, int y) { return (_getpixel32(icon, x, y) & 0xFFFFFF) == 0xFF00FF; }

// The picture at `size`, with every pixel opaque but the mask colour's, which are clear.
// Allegro leaves the alpha byte of its colours at zero, so each is set here.
bool writePng(BITMAP* icon, const char* out, int size) {
    BITMAP* scaled = create_bitmap_ex(32, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int sx = x * icon->w / size, sy = y * icon->h / size;
            int c = _getpixel32(icon, sx, sy);
            _putpixel32(scaled, x, y, outside(icon, sx, sy) ? 0 : makeacol32(getr32(c), getg32(c), getb32(c), 255));
        }
    bool saved = save_png(out, scaled, nullptr) == 0;
    destroy_bitmap(scaled);
    return saved;
}

// The same pixels as squares in an SVG: each run of one colour along a row is one rect, and
// the mask colour is left out, so the background stays clear at any size.
bool writeSvg(BITMAP* icon, const char* out) {
    FILE* file = std::fopen(out, "w");
    if (!file) return false;
    std::fprintf(file,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n"
                 "<title>Korvath</title>\n",
                 icon->w, icon->h, icon->w, icon->h);
    for (int y = 0; y < icon->h; ++y)
        for (int x = 0; x < icon->w;) {
            int run = 1;
            int c = _getpixel32(icon, x, y) & 0xFFFFFF;
            while (x + run < icon->w && (_getpixel32(icon, x + run, y) & 0xFFFFFF) == c) ++run;
            if (!outside(icon, x, y))
                std::fprintf(file, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n", x, y,
                             run, getr32(c), getg32(c), getb32(c));
            x += run;
        }
    std::fputs("</svg>\n", file);
    bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool svg = argc == 3 && endsWith(argv[2], ".svg");
    if (!svg && !(argc == 4 && endsWith(argv[2], ".png"))) {
        std::fprintf(stderr, "usage: iconPicture <icon.bmp> <out.png> <size>\n"
                             "       iconPicture <icon.bmp> <out.svg>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "iconPicture: cannot start Allegro: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);
    // Whatever depth the file has, the picture is read as 32 bits, the mask colour kept.
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP* icon = load_bitmap(argv[1], nullptr);
    if (!icon || bitmap_color_depth(icon) != 32) {
        std::fprintf(stderr, "iconPicture: cannot read %s as a 32-bit picture\n", argv[1]);
        if (icon) destroy_bitmap(icon);
        return 1;
    }
    int size = svg ? icon->w : std::atoi(argv[3]);
    if (size <= 0 || size % icon->w != 0 || icon->w != icon->h) {
        std::fprintf(stderr, "iconPicture: %s is %dx%d; %s is not a whole multiple of it\n", argv[1], icon->w,
                     icon->h, svg ? "it" : argv[3]);
        destroy_bitmap(icon);
        return 1;
    }
    bool saved = svg ? writeSvg(icon, argv[2]) : writePng(icon, argv[2], size);
    destroy_bitmap(icon);
    if (!saved) {
        std::fprintf(stderr, "iconPicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
