// The times a clip is cut at (--from, --to): game time as a person types it, "1:30",
// "90", "1:02:03" or "12.5" seconds, counted in updates (60 a second).
#ifndef GAMEHOST_CLIPTIMES_H
#define GAMEHOST_CLIPTIMES_H

#include <string>

class clipTimes {
public:
    // Reads `text` into `updates`; false with a one-line reason (not naming the option).
    static bool parse(const std::string& text, long long& updates, std::string& error);
    // "m:ss" of a count of updates, to the second below ("1:05"; "1:02:03" past an hour).
    static std::string said(long long updates);
};

#endif
