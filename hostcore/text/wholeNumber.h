// Reads a whole number written in decimal digits and keeps it only within a given range.
#ifndef GAMEHOST_WHOLENUMBER_H
#define GAMEHOST_WHOLENUMBER_H

#include <string>

class wholeNumber {
public:
    // Whether a '-' may stand before the digits. Command lines take counts, never a minus;
    // a recording's fields may be negative (a score, a coordinate).
    enum class minus { refused, allowed };

    // True with the value in `out` when `text` is nothing but decimal digits (after one '-'
    // where `sign` allows it), any number of them, and the number lies in [low, high]. A '+',
    // a space, an empty text or anything after the digits is refused; `out` is then untouched.
    // The digits are summed only while the sum stays within the bound on their side, so no
    // length of text overflows.
    static bool read(const std::string& text, long long low, long long high, long long& out,
                     minus sign = minus::refused);
};

#endif
