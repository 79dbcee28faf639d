// Saves a picture in the format its file name asks for: .png through loadpng, .bmp, .pcx
// and .tga through Allegro; anything else is refused with a reason.
#ifndef GAMEHOST_PICTUREFILE_H
#define GAMEHOST_PICTUREFILE_H

#include <allegro.h>

#include <string>

class pictureFile {
public:
    // The extension of `path`'s file name, lower case, with its dot; empty if none.
    static std::string extensionOf(const std::string& path);

    // True when save() can write `path`; otherwise `error` says why (for checking a
    // command line before anything runs).
    static bool supported(const std::string& path, std::string& error);

    // Writes `picture` to `path` under a temporary name of its own first (atomicFile's) and
    // renames it into place, so whoever waits for the file never reads half of it, and no
    // file of the player's is taken for the temporary one. False with a one-line `error`.
    static bool save(const std::string& path, BITMAP* picture, std::string& error);
};

#endif
