// The names of the keyboard's keys as the settings file and the Controls page write them.
#include "keyNames.h"

#include <allegro.h>

#include <cctype>

namespace {

// Translates between Allegro's key codes and the words that stand for them in the settings and on
// screen. Going from code to word, runs of consecutive codes are worked out by arithmetic and the
// rest come from a table. Going back there is no second table: the text is tidied, then compared
// with the word of one code after another, so the two directions cannot disagree.
struct named {
    int code;
    const char* name;
};

// Every key a player may sensibly bind; the letters and digits are made below.
const named others[] = {
    {KEY_UP, "UP"},           {KEY_DOWN, "DOWN"},         {KEY_LEFT, "LEFT"},
    {KEY_RIGHT, "RIGHT"},     {KEY_SPACE, "SPACE"},       {KEY_TAB, "TAB"},
    {KEY_ENTER, "ENTER"},     {KEY_BACKSPACE, "BACKSPACE"}, {KEY_ESC, "ESC"},
    {KEY_LSHIFT, "LSHIFT"},   {KEY_RSHIFT, "RSHIFT"},     {KEY_LCONTROL, "LCONTROL"},
    {KEY_RCONTROL, "RCONTROL"}, {KEY_ALT, "ALT"},         {KEY_ALTGR, "ALTGR"},
    {KEY_INSERT, "INSERT"},   {KEY_DEL, "DEL"},           {KEY_HOME, "HOME"},
    {KEY_END, "END"},         {KEY_PGUP, "PGUP"},         {KEY_PGDN, "PGDN"},
    {KEY_MINUS, "MINUS"},     {KEY_EQUALS, "EQUALS"},     {KEY_OPENBRACE, "OPENBRACE"},
    {KEY_CLOSEBRACE, "CLOSEBRACE"}, {KEY_SEMICOLON, "SEMICOLON"}, {KEY_QUOTE, "QUOTE"},
    {KEY_BACKSLASH, "BACKSLASH"}, {KEY_COMMA, "COMMA"},   {KEY_STOP, "STOP"},
    {KEY_SLASH, "SLASH"},     {KEY_TILDE, "TILDE"},       {KEY_ENTER_PAD, "ENTER_PAD"},
    {KEY_SLASH_PAD, "SLASH_PAD"}, {KEY_ASTERISK, "ASTERISK"}, {KEY_MINUS_PAD, "MINUS_PAD"},
    {KEY_PLUS_PAD, "PLUS_PAD"}, {KEY_DEL_PAD, "DEL_PAD"},
};

std::string normal(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r') continue;
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Done after the upper-casing, so "Key_z" has become "KEY_Z" and ends as "Z". A bare "key_"
    // ends up empty.
    if (result.compare(0, 4, "KEY_") == 0) result.erase(0, 4);
    return result;
}

}  // namespace

std::string keyNames::name(int scancode) {
    if (scancode >= KEY_A && scancode <= KEY_Z) return std::string(1, static_cast<char>('A' + scancode - KEY_A));
    if (scancode >= KEY_0 && scancode <= KEY_9) return std::string(1, static_cast<char>('0' + scancode - KEY_0));
    if (scancode >= KEY_0_PAD && scancode <= KEY_9_PAD) return std::to_string(scancode - KEY_0_PAD) + "_PAD";
    if (scancode >= KEY_F1 && scancode <= KEY_F12) return "F" + std::to_string(scancode - KEY_F1 + 1);
    for (const named& key : others)
        if (key.code == scancode) return key.name;
    return std::string();
}

int keyNames::code(const std::string& text) {
    std::string wanted = normal(text);
    // Without this an empty text would equal the empty name of the first key that has none, and
    // that key's code would come back.
    if (wanted.empty()) return 0;
    // Starts at 1 because 0 is the answer for no key.
    for (int scancode = 1; scancode < KEY_MAX; ++scancode)
        if (name(scancode) == wanted) return scancode;
    return 0;
}
