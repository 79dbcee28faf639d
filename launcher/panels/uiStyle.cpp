// The launcher's screens drawn in the game's own look: black panels in white frames, blue
// buttons that show a red frame under the mouse, Allegro's 8x8 font; and the dimming that
// puts a frame behind them.
#include "uiStyle.h"

#include <cstdint>

// The number returned fits only bitmaps of the target's depth, so a colour must not be kept and
// used on a bitmap of another depth.
int uiStyle::rgb(BITMAP* target, int r, int g, int b) {
    return makecol_depth(bitmap_color_depth(target), r, g, b);
}

// Works in place, so a second call on the same frame darkens it to a quarter. Memory bitmaps of 32
// and 24 bits are changed directly in their rows; the rest go pixel by pixel through Allegro.
void uiStyle::dim(BITMAP* target) {
    int depth = bitmap_color_depth(target);
    if (is_memory_bitmap(target) && depth == 32) {
        for (int y = 0; y < target->h; ++y) {
            std::uint32_t* row = reinterpret_cast<std::uint32_t*>(target->line[y]);
            // The shift moves the lowest bit of one channel into the top of the next, and the mask
            // clears it: 0xff01ff becomes 0x7f80ff, then 0x7f007f.
            for (int x = 0; x < target->w; ++x) row[x] = (row[x] >> 1) & 0x7f7f7fu;
        }
        return;
    }
    if (is_memory_bitmap(target) && depth == 24) {
        for (int y = 0; y < target->h; ++y) {
            unsigned char* row = target->line[y];
            // Each byte is a whole channel here, so no bits cross over and the channel order does
            // not matter.
            for (int i = 0; i < target->w * 3; ++i) row[i] = static_cast<unsigned char>(row[i] >> 1);
        }
        return;
    }
    // One lock around the loop spares a video bitmap a lock for every pixel.
    acquire_bitmap(target);
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) {
            int c = getpixel(target, x, y);
            putpixel(target, x, y,
                     makecol_depth(depth, getr_depth(depth, c) / 2, getg_depth(depth, c) / 2, getb_depth(depth, c) / 2));
        }
    release_bitmap(target);
}

void uiStyle::panel(BITMAP* target, const uiRect& area) {
    // Allegro counts both corners as part of the rectangle, which is why right() and bottom() are
    // one less than x + w and y + h.
    rectfill(target, area.x, area.y, area.right(), area.bottom(), black(target));
    rect(target, area.x, area.y, area.right(), area.bottom(), white(target));
}

void uiStyle::button(BITMAP* target, const uiRect& area, const std::string& label, bool hover) {
    rectfill(target, area.x + 1, area.y + 1, area.right() - 1, area.bottom() - 1, blue(target));
    rect(target, area.x, area.y, area.right(), area.bottom(), hover ? red(target) : white(target));
    textout_centre_ex(target, font, label.c_str(), area.centreX(), area.textY(), white(target), -1);
}

void uiStyle::bigText(BITMAP* target, const std::string& text, int centreX, int y, int scale, int colour) {
    if (text.empty() || scale < 1) return;
    int w = text_length(font, text.c_str()), h = text_height(font);
    // Made in the target's depth, so that the colours and the mask colour mean the same in both
    // bitmaps. If it cannot be made, the text is left out.
    BITMAP* letters = create_bitmap_ex(bitmap_color_depth(target), w, h);
    if (!letters) return;
    int left = centreX - w * scale / 2;
    // Half the scale, but at least one pixel: scales 1 to 3 give 1, scale 4 gives 2.
    int shadow = scale / 2 > 0 ? scale / 2 : 1;
    // Pixels in the mask colour are skipped by stretch_sprite, so only the letters reach the
    // target.
    clear_to_color(letters, bitmap_mask_color(letters));
    textout_ex(letters, font, text.c_str(), 0, 0, rgb(target, 40, 20, 10), -1);
    stretch_sprite(target, letters, left + shadow, y + shadow, w * scale, h * scale);
    // Wipes the dark letters so that the same bitmap serves for the coloured ones, which go on
    // last and lie over the shadow.
    clear_to_color(letters, bitmap_mask_color(letters));
    textout_ex(letters, font, text.c_str(), 0, 0, colour, -1);
    stretch_sprite(target, letters, left, y, w * scale, h * scale);
    destroy_bitmap(letters);
}

std::vector<std::string> uiStyle::wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    // A width of 0 would never shorten a long word, and the cutting loop below would not end.
    if (width == 0) return lines;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::string::size_type at = 0;
        while (at < paragraph.size()) {
            std::string::size_type space = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            at = space == std::string::npos ? paragraph.size() : space + 1;
            // Several spaces in a row give empty words; skipping them leaves one space between
            // words and none at the start of a line.
            if (word.empty()) continue;
            // The line begun so far goes out first to keep the order. At width 8, "a abcdefghij"
            // gives "a", "abcdefgh" and "ij", and the last piece can still be joined by the next
            // word.
            while (word.size() > width) {
                if (!line.empty()) lines.push_back(line);
                line.clear();
                lines.push_back(word.substr(0, width));
                word = word.substr(width);
            }
            if (line.empty())
                line = word;
            else if (line.size() + 1 + word.size() <= width)
                line += " " + word;
            else {
                lines.push_back(line);
                line = word;
            }
        }
        // An empty paragraph is kept as an empty line, so a blank line between paragraphs
        // survives.
        if (!line.empty() || paragraph.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A text that ends in a line break does not end in an empty line.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Empty text, or line breaks alone, gives no lines at all, so a caller cannot count on a first
    // one.
    return lines;
}

std::string uiStyle::fit(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    // Without this, width - 1 would wrap round to a huge number and the whole text would come
    // back.
    if (width == 0) return std::string();
    return text.substr(0, width - 1) + ".";
}

void uiStyle::picture(BITMAP* target, BITMAP* picture, int x, int y, int scale) {
    // Pictures may come in another colour depth than the frame; a copy in the frame's depth
    // can be drawn masked (pink stays see-through).
    BITMAP* copy = picture;
    if (bitmap_color_depth(picture) != bitmap_color_depth(target)) {
        copy = create_bitmap_ex(bitmap_color_depth(target), picture->w, picture->h);
        if (!copy) return;
        blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    }
    if (scale == 1)
        draw_sprite(target, copy, x, y);
    else
        stretch_sprite(target, copy, x, y, copy->w * scale, copy->h * scale);
    // Only the copy made here is freed; when the depths agree, copy is the caller's own picture
    // and must stay.
    if (copy != picture) destroy_bitmap(copy);
}
