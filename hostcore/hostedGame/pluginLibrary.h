// A loaded game plug-in: the shared library, its GetPlugin entry and the one game it made.
#ifndef GAMEHOST_PLUGINLIBRARY_H
#define GAMEHOST_PLUGINLIBRARY_H

#include <string>

#include "IGame.h"

class pluginLibrary {
public:
    pluginLibrary() = default;
    pluginLibrary(const pluginLibrary&) = delete;
    pluginLibrary& operator=(const pluginLibrary&) = delete;
    ~pluginLibrary();

    // Loads the library and finds GetPlugin; false with a one-line reason in `error`. Needs
    // no Allegro. Only a regular file with a whole ELF header and whole loaded parts goes
    // to dlopen. A library opened before is closed first, with its game.
    bool open(const std::string& path);

    // Seeds the C library's random numbers with `seed`, then calls GetPlugin; Allegro must be
    // fully set up by then. A game draws on rand() from its construction on, so seeding
    // first, always, is what makes one seed the same game from every place that makes one
    // (the title, a run without it, the attract demo, the lab that recorded it).
    // Null with `error` on failure, whatever GetPlugin threw.
    // A game made before is deleted first: a game assumes it is the only one alive.
    IGame* createGame(unsigned seed);

    // Deletes the game, keeping the library loaded for the next one.
    void destroyGame();

    IGame* game() const { return current; }
    const std::string& file() const { return path; }

    // Deletes the game, then unloads the library (the game's code lives in it). Safe to repeat.
    void close();

    std::string error;

private:
    void* handle = nullptr;
    GetPluginFunction entry = nullptr;
    IGame* current = nullptr;
    std::string path;
};

#endif
