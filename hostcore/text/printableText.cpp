// Text from outside made safe to echo in a one-line message.
#include "printableText.h"

#include <cstdio>

#include "utf8Text.h"

std::string printableText::of(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        // C1 control codes (U+0080 to U+009F) are as unwelcome in a terminal as C0 ones.
        std::size_t length = c >= 0x80 && !utf8Text::c1ControlAt(text, i) ? utf8Text::characterAt(text, i) : 0;
        if (length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
        ++i;
    }
    return out;
}
