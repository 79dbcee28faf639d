// Build-time tool: turns the game's icon (a .bmp) into a PNG of a given size for desktops,
// each pixel repeated so the pixel-art icon stays sharp.
//
// Usage: iconPicture <icon.bmp> <out.png> <size>
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictureFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconPicture <icon.bmp> <out.png> <size>\n");
        return 2;
    }
    int size = std::atoi(argv[3]);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "iconPicture: cannot start Allegro: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);
    // Allegro would otherwise reduce the picture to the current palette's colours.
    set_color_conversion(COLORCONV_NONE);
    BITMAP* icon = load_bitmap(argv[1], nullptr);
    if (!icon) {
        std::fprintf(stderr, "iconPicture: cannot read %s\n", argv[1]);
        return 1;
    }
    if (size <= 0 || size % icon->w != 0 || icon->w != icon->h) {
        std::fprintf(stderr, "iconPicture: %s is %dx%d; %s is not a whole multiple of it\n", argv[1], icon->w,
                     icon->h, argv[3]);
        destroy_bitmap(icon);
        return 1;
    }
    BITMAP* scaled = create_bitmap_ex(bitmap_color_depth(icon), size, size);
    stretch_blit(icon, scaled, 0, 0, icon->w, icon->h, 0, 0, size, size);
    std::string error;
    bool saved = pictureFile::save(argv[2], scaled, error);
    destroy_bitmap(scaled);
    destroy_bitmap(icon);
    if (!saved) {
        std::fprintf(stderr, "iconPicture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
