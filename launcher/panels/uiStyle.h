// The launcher's screens drawn in the game's own look: black panels in white frames, blue
// buttons that show a red frame under the mouse, Allegro's 8x8 font; and the dimming that
// puts a frame behind them.
#ifndef GAMEHOST_UISTYLE_H
#define GAMEHOST_UISTYLE_H

#include <allegro.h>

#include <string>
#include <vector>

// A rectangle in screen pixels; x, y is its top left corner.
struct uiRect {
    int x = 0, y = 0, w = 0, h = 0;
    uiRect() = default;
    uiRect(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
    int centreX() const { return x + w / 2; }
    // The top of a line of 8-pixel text centred in the rectangle.
    int textY() const { return y + (h - 8) / 2; }
};

class uiStyle {
public:
    static constexpr int screenW = 640;
    static constexpr int screenH = 480;
    static constexpr int glyph = 8;  // Allegro's font is 8x8

    // A colour in `target`'s depth.
    static int rgb(BITMAP* target, int r, int g, int b);
    static int white(BITMAP* t) { return rgb(t, 255, 255, 255); }
    static int black(BITMAP* t) { return rgb(t, 0, 0, 0); }
    static int blue(BITMAP* t) { return rgb(t, 0, 0, 255); }
    static int red(BITMAP* t) { return rgb(t, 255, 0, 0); }
    static int yellow(BITMAP* t) { return rgb(t, 255, 255, 0); }
    static int grey(BITMAP* t) { return rgb(t, 170, 170, 170); }
    static int green(BITMAP* t) { return rgb(t, 80, 220, 80); }
    // The selected line of a list: a dark blue band behind white text.
    static int band(BITMAP* t) { return rgb(t, 0, 0, 120); }

    // Halves every pixel's red, green and blue: the game frame behind a panel.
    static void dim(BITMAP* target);

    // A black panel in a white frame.
    static void panel(BITMAP* target, const uiRect& area);

    // A blue button in a white frame with its label centred, framed red while `hover`.
    static void button(BITMAP* target, const uiRect& area, const std::string& label, bool hover);

    // `text` centred on `centreX`, `scale` times the font's size, with a dark shadow one
    // scaled pixel below and to the right, so it reads over anything.
    static void bigText(BITMAP* target, const std::string& text, int centreX, int y, int scale, int colour);

    // `picture` at (x, y), `scale` times its size, masked (pink stays see-through) whatever
    // colour depth it came in.
    static void picture(BITMAP* target, BITMAP* picture, int x, int y, int scale);

    // `text` broken into lines of at most `width` characters at spaces (a word longer than
    // a line is cut); line breaks in the text are kept.
    static std::vector<std::string> wrap(const std::string& text, std::size_t width);

    // `text` cut to `width` characters, the last one replaced by '.' when cut.
    static std::string fit(const std::string& text, std::size_t width);
};

#endif
