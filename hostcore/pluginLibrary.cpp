// A loaded game plug-in: the shared library, its GetPlugin entry and the one game it made.
#include "pluginLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <exception>

pluginLibrary::~pluginLibrary() { close(); }

bool pluginLibrary::open(const std::string& file) {
    path = file;
    dlerror();
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load the game: ") + (why ? why : file + ": unknown reason");
        return false;
    }
    dlerror();
    void* symbol = dlsym(handle, "GetPlugin");
    const char* why = dlerror();
    if (why || !symbol) {
        error = "not a game plug-in: " + file + " has no GetPlugin (" +
                (why ? why : "null symbol") + ")";
        dlclose(handle);
        handle = nullptr;
        return false;
    }
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    entry = reinterpret_cast<GetPluginFunction>(symbol);
    return true;
}

IGame* pluginLibrary::createGame(unsigned seed) {
    if (!entry) {
        error = "no plug-in is loaded";
        return nullptr;
    }
    destroyGame();
    std::srand(seed);
    try {
        current = entry();
    } catch (const std::exception& e) {
        error = "the game in " + path + " could not be created: " + e.what();
        return nullptr;
    } catch (...) {
        // A plug-in is someone else's code: whatever it throws, the launcher says so and
        // goes on to end cleanly instead of terminating.
        error = "the game in " + path + " could not be created: GetPlugin threw something that is not an exception";
        return nullptr;
    }
    if (!current) error = "GetPlugin in " + path + " returned no game";
    return current;
}

void pluginLibrary::destroyGame() {
    delete current;
    current = nullptr;
}

void pluginLibrary::close() {
    delete current;
    current = nullptr;
    entry = nullptr;
    if (handle) {
        dlclose(handle);
        handle = nullptr;
    }
}
