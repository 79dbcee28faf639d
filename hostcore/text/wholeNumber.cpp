// Reads a whole number written in decimal digits and keeps it only within a given range.
#include "wholeNumber.h"

bool wholeNumber::read(const std::string& text, long long low, long long high, long long& out, minus sign) {
    bool negative = sign == minus::allowed && !text.empty() && text[0] == '-';
    std::size_t i = negative ? 1 : 0;
    if (i == text.size()) return false;
    // The largest magnitude the range lets through on this side of zero.
    unsigned long long limit = 0;
    if (negative && low < 0) limit = 0ULL - static_cast<unsigned long long>(low);
    if (!negative && high > 0) limit = static_cast<unsigned long long>(high);
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (digit > limit || magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    long long value = magnitude == 0 ? 0
                      : negative     ? -static_cast<long long>(magnitude - 1) - 1
                                     : static_cast<long long>(magnitude);
    if (value < low || value > high) return false;
    out = value;
    return true;
}
