// Whole numbers from command lines and recordings: digits only, any length, within the range
// asked for, and no text long enough to overflow the sum.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "wholeNumber.h"

namespace {

const long long refused = -12345;  // what `out` holds when the text is refused

struct numberCase {
    std::string text;
    long long low, high;
    wholeNumber::minus sign;
    long long expected;  // `refused` when the text must be refused
};

const wholeNumber::minus noMinus = wholeNumber::minus::refused;
const wholeNumber::minus withMinus = wholeNumber::minus::allowed;

}  // namespace

TEST(wholeNumberTest, readsDigitsWithinTheRangeAndRefusesTheRest) {
    const numberCase cases[] = {
        // Plain digits and the edges of a range.
        {"0", 0, 8, noMinus, 0},
        {"7", 1, 8, noMinus, 7},
        {"1", 1, 8, noMinus, 1},
        {"8", 1, 8, noMinus, 8},
        {"0", 1, 8, noMinus, refused},
        {"9", 1, 8, noMinus, refused},
        {"4294967295", 0, 4294967295LL, noMinus, 4294967295LL},
        {"4294967296", 0, 4294967295LL, noMinus, refused},
        {"2147483647", 1, INT_MAX, noMinus, INT_MAX},
        {"2147483648", 1, INT_MAX, noMinus, refused},
        // Leading zeros count for nothing, however many there are.
        {"007", 1, 8, noMinus, 7},
        {"0000000000000000000000000000000008", 1, 8, noMinus, 8},
        {"00000000000000000000000000000000009", 1, 8, noMinus, refused},
        // 19 and 20 digits: the largest long long, one past it, and past any 64 bits.
        {"9223372036854775807", 0, LLONG_MAX, noMinus, LLONG_MAX},
        {"9223372036854775808", 0, LLONG_MAX, noMinus, refused},
        {"9999999999999999999", 0, LLONG_MAX, noMinus, refused},
        {"18446744073709551615", 0, LLONG_MAX, noMinus, refused},
        {"18446744073709551616", 0, LLONG_MAX, noMinus, refused},
        {"99999999999999999999", 0, 1000000000000LL, noMinus, refused},
        {"1000000000000", 1, 1000000000000LL, noMinus, 1000000000000LL},
        {"1000000000001", 1, 1000000000000LL, noMinus, refused},
        // Signs: a '+' never, a '-' only where allowed and only once.
        {"+5", 0, 8, noMinus, refused},
        {"+5", -8, 8, withMinus, refused},
        {"-3", 0, 8, noMinus, refused},
        {"-3", -8, 8, noMinus, refused},
        {"-3", -8, 8, withMinus, -3},
        {"-8", -8, 8, withMinus, -8},
        {"-9", -8, 8, withMinus, refused},
        {"-0", 0, 8, withMinus, 0},
        {"-0", 0, 8, noMinus, refused},
        {"-1", 0, 8, withMinus, refused},
        {"--1", -8, 8, withMinus, refused},
        {"-", -8, 8, withMinus, refused},
        {"5", -8, -1, withMinus, refused},
        {"-9223372036854775808", LLONG_MIN, LLONG_MAX, withMinus, LLONG_MIN},
        {"-9223372036854775809", LLONG_MIN, LLONG_MAX, withMinus, refused},
        {"-100000", -100000, 100000, withMinus, -100000},
        {"-100001", -100000, 100000, withMinus, refused},
        // Spaces, junk after the digits, other bases and nothing at all.
        {"", 0, 8, noMinus, refused},
        {" 5", 0, 8, noMinus, refused},
        {"\t5", 0, 8, noMinus, refused},
        {"5 ", 0, 8, noMinus, refused},
        {"5\n", 0, 8, noMinus, refused},
        {"12abc", 0, 100, noMinus, refused},
        {"1.5", 0, 8, noMinus, refused},
        {"1e3", 0, 10000, noMinus, refused},
        {"0x10", 0, 100, noMinus, refused},
        {"- 3", -8, 8, withMinus, refused},
        {std::string("5\0" "1", 3), 0, 100, noMinus, refused},
    };
    for (const numberCase& c : cases) {
        long long out = refused;
        bool read = wholeNumber::read(c.text, c.low, c.high, out, c.sign);
        EXPECT_EQ(read, c.expected != refused) << "'" << c.text << "' in [" << c.low << ", " << c.high << "]";
        EXPECT_EQ(out, c.expected) << "'" << c.text << "' in [" << c.low << ", " << c.high << "]";
    }
}
