// Buttons and panels: box, hover outline and centred label; and the mouse-over test.
#include "screens/window.h"

window::window(int type, double x, double y, double width, double height, int colour,
               BITMAP* sprite, const std::string& label) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->sprite = sprite;
    this->colour = colour;
    hasSprite = sprite != nullptr;
    // A sprite's own size replaces the width and height passed in, so the mouse test matches the
    // picture.
    if (hasSprite) {
        this->width = sprite->w;
        this->height = sprite->h;
    } else {
        this->width = width;
        this->height = height;
    }
    // "nothing" is how a plain panel without a label is asked for.
    if (label != "nothing") text = label;
}

void window::draw(BITMAP* target) {
    int X = static_cast<int>(x);
    int Y = static_cast<int>(y);
    int W = static_cast<int>(width);
    int H = static_cast<int>(height);
    if (hasSprite) {
        draw_sprite(target, sprite, X, Y);
    } else {
        rect(target, X, Y, X + W, Y + H, makecol(255, 255, 255));
        // Both corners are included, so the fill is inset by one pixel to spare the outline: X 10
        // and W 100 outline 10 to 110 and fill 11 to 109.
        rectfill(target, X + 1, Y + 1, X + W - 1, Y + H - 1, colour);
        if (isMouseOver(*this)) rect(target, X, Y, X + W, Y + H, makecol(255, 0, 0));
    }
    // Allegro centres the text on x but takes y as its top, so the label starts at mid-height.
    if (!text.empty())
        textout_centre_ex(target, font, text.c_str(), X + W / 2, Y + H / 2, makecol(255, 255, 255), -1);
}

void window::update() {}

void window::destroy() {}

void window::command(int) {}

// Edges count as inside: x 100 with width 50 accepts 100 to 150.
bool isMouseOver(const object& o) {
    double mx = mouse_x;
    double my = mouse_y;
    return o.x <= mx && mx <= o.x + o.width && o.y <= my && my <= o.y + o.height;
}
