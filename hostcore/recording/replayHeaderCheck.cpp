// Says whether a recording's header can be written so that the reader reads it back exactly
// as it is: one line each, no longer than the reader takes, split where the reader splits it.
#include "replayHeaderCheck.h"

#include <cstdio>
#include <cstring>

#include "mathsFingerprint.h"

// `text` as it can be shown in one line of a message: control characters as C escapes, and
// a long text cut short.
std::string replayHeaderCheck::shown(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= 60) return out + "...";
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool replayHeaderCheck::plain(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool replayHeaderCheck::holds(const replayHeader& header, std::size_t maxLine, std::string& problem) {
    // Every header line must come back as it was written: one line, no longer than the reader
    // takes, and split where the reader splits it.
    const std::size_t longest = maxLine - 1;
    auto fits = [&](const std::string& what, const std::string& text, std::size_t prefix) {
        if (!plain(text)) {
            problem = what + " '" + shown(text) + "' holds a line break or another control character, which a "
                      "recording cannot hold";
            return false;
        }
        if (prefix + text.size() > longest) {
            problem = what + " '" + shown(text) + "' is " + std::to_string(text.size()) +
                      " bytes long; a recording holds at most " + std::to_string(longest - prefix);
            return false;
        }
        return true;
    };
    if (!fits("the game's name", header.gameName, std::strlen("game ")) ||
        !fits("the game's version", header.gameVersion, std::strlen("version ")))
        return false;
    if (!header.maths.empty() && !mathsFingerprint::wellFormed(header.maths)) {
        problem = "the maths fingerprint '" + shown(header.maths) + "' is not 16 hex digits";
        return false;
    }
    for (const auto& option : header.options) {
        if (option.first.empty() || option.first.find('=') != std::string::npos) {
            problem = "the option name '" + shown(option.first) +
                      "' is empty or holds '=', which a recording cannot hold";
            return false;
        }
        if (option.second.empty()) {
            problem = "the option " + shown(option.first) + " has an empty choice, which a recording cannot hold";
            return false;
        }
        if (!fits("the option name", option.first, 0) ||
            !fits("the option " + option.first + "'s choice", option.second, 0) ||
            !fits("the option line", option.first + "=" + option.second, std::strlen("option ")))
            return false;
    }
    return true;
}
