// The interface between a game plug-in and its host: the host loads the library, calls
// GetPlugin and from then on drives the game only through these virtual operations.
#ifndef KORVATH_IGAME_H
#define KORVATH_IGAME_H

#include <allegro.h>
#include <cstdlib>

// One record of a game's option table. The host may overwrite `current` before Start.
struct gameOption {
    const char* name;     // the option's key
    const char* label;    // the option's caption
    const char* choices;  // the captions of the choices, separated by '|'
    int current;          // index of the chosen caption, 0 = first
};

// Hosts call these by their position in the virtual table, so the order of the
// declarations below is part of the interface and must never change.
class IGame {
public:
    IGame() : folder(nullptr) {}
    IGame(const IGame&) = delete;
    IGame& operator=(const IGame&) = delete;

    virtual ~IGame() { std::free(folder); }

    virtual const char* GetName() = 0;
    virtual const char* GetAuthor() = 0;
    virtual const char* GetDescription() = 0;
    virtual const char* GetVersion() = 0;
    virtual const char* GetIconFile() { return "game_icon.bmp"; }

    // Keeps the folder part of `path` (the path of the game's file), ending in a separator;
    // a path without a folder part leaves an empty folder (the current directory).
    virtual void SetFolder(const char* path) {
        // Copied before the old text goes: `path` may be that very text.
        char* copy = _ustrdup(path, std::malloc);
        std::free(folder);
        folder = copy;
        if (!folder) return;
        *get_filename(folder) = '\0';
        // Cut at the file name, the text is empty or already ends in a separator: it never
        // needs another (which would also not fit into the copy).
        if (folder[0] != '\0') put_backslash(folder);
    }

    // Returns false when the game cannot run; a game may then leave a reason in allegro_error.
    virtual bool Start() { return true; }
    virtual void End() {}
    // Renders one frame into `target`.
    virtual void Draw(BITMAP* target) = 0;
    // Advances one frame; returns true once the game is over.
    virtual bool Update() = 0;
    virtual int GetScore() = 0;
    virtual int HostQueryA() { return 1; }
    virtual void Pause() {}
    virtual void Resume() {}
    virtual int HostQueryB() { return 0; }
    virtual int HostQueryC() { return 0; }
    // The first record of an option table ended by an all-zero record, or null.
    virtual gameOption* GetOptions() { return nullptr; }

    char* folder;  // owned; set by SetFolder
};

// The one function a plug-in exports, with C linkage.
extern "C" typedef IGame* (*GetPluginFunction)();

#endif
