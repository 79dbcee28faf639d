// Text echoed from a command line or a file stays one line of printable text: control
// bytes and broken UTF-8 are shown as \xNN, good UTF-8 passes as it is.
#include <gtest/gtest.h>

#include <string>

#include "printableText.h"

TEST(printableTextTest, showsOnlyWhatATerminalPrintsAsText) {
    const struct {
        std::string given, shown;
    } cases[] = {
        {"LOUD", "LOUD"},
        {"", ""},
        {"two\nlines", "two\\x0Alines"},
        {"cr\r", "cr\\x0D"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"tab\there", "tab\\x09here"},
        {"del\x7f", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"Bj\xc3\xb6rk", "Bj\xc3\xb6rk"},             // a two-byte letter
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},          // three bytes: the euro sign
        {"\xf0\x9f\x9a\x80", "\xf0\x9f\x9a\x80"},      // four bytes
        {"HIGH\xe9", "HIGH\\xE9"},                     // Latin-1, not UTF-8
        {"\xc3", "\\xC3"},                             // a sequence cut short
        {"\xc3(", "\\xC3("},                           // a lead byte without its follower
        {"\xc0\xaf", "\\xC0\\xAF"},                    // an overlong slash
        {"\xc2\x9b", "\\xC2\\x9B"},                    // a C1 control code
        {"\xf5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},  // beyond Unicode
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // just past U+10FFFF
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},      // U+10FFFF itself
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},           // an overlong slash in three bytes
        {"\xf0\x80\x80\xaf", "\\xF0\\x80\\x80\\xAF"},  // and in four
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate half
    };
    for (const auto& c : cases) EXPECT_EQ(printableText::of(c.given), c.shown) << c.shown;
}
