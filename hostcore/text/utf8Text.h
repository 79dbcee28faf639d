// What the launcher's files need to know about UTF-8: whether bytes are well-formed text,
// and how many characters they hold.
#ifndef GAMEHOST_UTF8TEXT_H
#define GAMEHOST_UTF8TEXT_H

#include <cstddef>
#include <string>

class utf8Text {
public:
    // The byte-order mark some editors put at the start of a file.
    static const char* const byteOrderMark;

    // True when `text` is well-formed UTF-8: no stray continuation bytes, no sequence cut
    // short, none longer than it needs to be, no surrogates, nothing past U+10FFFF.
    static bool valid(const std::string& text);

    // How many characters `text` holds, for well-formed text (continuation bytes are not counted).
    static std::size_t length(const std::string& text);

    // True when `text` holds a control character: C0, DEL or, as UTF-8, C1.
    static bool hasControl(const std::string& text);

    // How many bytes the well-formed character at `at` takes (1 to 4), or 0 when the bytes
    // there are no character: the one test valid() makes of each, for a reader going on
    // byte by byte past bad ones.
    static std::size_t characterAt(const std::string& text, std::size_t at);

    // True when a C1 control code (U+0080 to U+009F, written C2 80 to C2 9F) starts at `at`.
    static bool c1ControlAt(const std::string& text, std::size_t at);
};

#endif
