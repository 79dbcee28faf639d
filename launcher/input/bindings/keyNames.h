// The names of the keyboard's keys as the settings file and the Controls page write them
// ("Z", "LSHIFT", "UP"), and back: a name typed by hand in any case, with or without KEY_.
#ifndef GAMEHOST_KEYNAMES_H
#define GAMEHOST_KEYNAMES_H

#include <string>

class keyNames {
public:
    // The name of Allegro's KEY_* `scancode`; empty for a key that has none here.
    static std::string name(int scancode);
    // The KEY_* code of `text` ("z", "Key_Z", " lshift "); 0 when no key has that name.
    static int code(const std::string& text);
};

#endif
