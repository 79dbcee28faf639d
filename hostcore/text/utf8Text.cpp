// What the launcher's files need to know about UTF-8: whether bytes are well-formed text,
// and how many characters they hold.
#include "utf8Text.h"

const char* const utf8Text::byteOrderMark = "\xef\xbb\xbf";

std::size_t utf8Text::characterAt(const std::string& text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t extra;
    unsigned long code;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        extra = 1;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        extra = 2;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return 0;  // a continuation byte out of place, or a lead byte UTF-8 never uses
    }
    if (text.size() - at <= extra) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xc0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms would let one character hide as another.
    if ((extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000)) return 0;
    if ((code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    return extra + 1;
}

bool utf8Text::c1ControlAt(const std::string& text, std::size_t at) {
    if (at + 1 >= text.size() || static_cast<unsigned char>(text[at]) != 0xc2) return false;
    unsigned char next = static_cast<unsigned char>(text[at + 1]);
    return next >= 0x80 && next <= 0x9f;
}

bool utf8Text::valid(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t taken = characterAt(text, i);
        if (taken == 0) return false;
        i += taken;
    }
    return true;
}

std::size_t utf8Text::length(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

bool utf8Text::hasControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7f || c1ControlAt(text, i)) return true;
    }
    return false;
}
