// The window's icon from a game's icon file. Allegro's X11 window takes its icon from XPM
// data in its global allegro_icon when the window is made, which is before Allegro can
// load a picture; so the icon's .bmp is read here without Allegro and turned into XPM. The
// picture and the game's name (the icon is named after the game's folder) stay at hand for
// the launcher to give each window the class and the icon property desktops read today.
#ifndef GAMEHOST_WINDOWICON_H
#define GAMEHOST_WINDOWICON_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class windowIcon {
public:
    windowIcon() = default;
    windowIcon(const windowIcon&) = delete;
    windowIcon& operator=(const windowIcon&) = delete;
    // Gives Allegro its own icon back if it still points here.
    ~windowIcon();

    // An icon's pixels: 0xRRGGBB, row by row from the top; magenta (0xFF00FF, Allegro's
    // mask colour) is see-through.
    struct picture {
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels;
    };

    // Reads an uncompressed 24- or 32-bit .bmp (what Allegro's save_bmp writes). False
    // with a one-line `error` for anything else, without reading it if it is no regular
    // file or larger than such a picture can be.
    static bool readBmp(const std::string& path, picture& out, std::string& error);

    // The XPM lines of `icon` (the strings of an XPM file's C array, in order).
    static std::vector<std::string> xpm(const picture& icon);

    // `icon` in at most `most` colours besides the see-through one: the most used, then each
    // time the one farthest from those kept; every other pixel takes the nearest kept one.
    static picture fewColours(const picture& icon, std::size_t most);

    // Reads `bmpPath` and points Allegro's allegro_icon at an XPM of it in at most 16
    // colours (Allegro asks the X server for each colour in turn), which this object keeps
    // alive: call before allegro_init and keep the object until Allegro is shut down.
    // False with `error` if the file cannot be read; the window then has Allegro's icon.
    bool install(const std::string& bmpPath);

    // The icon installed last and still alive, or null.
    static const windowIcon* active();
    const picture& image() const { return icon; }
    // The icon file's name without its folder and ending: the game's folder name.
    const std::string& gameName() const { return name; }

    // `icon` as the _NET_WM_ICON property holds it: width, height, then each pixel as
    // 0xAARRGGBB, see-through where the icon is magenta.
    static std::vector<unsigned long> netWmIcon(const picture& icon);

    std::string error;

private:
    picture icon;
    std::string name;
    std::vector<std::string> lines;
    std::vector<const char*> pointers;
    void* previous = nullptr;
    bool installed = false;
};

#endif
