// A loaded game plug-in: the shared library, its GetPlugin entry and the one game it made.
#include "pluginLibrary.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

#if defined(__LP64__)
const unsigned char nativeClass = ELFCLASS64;
#else
const unsigned char nativeClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const unsigned char nativeOrder = ELFDATA2LSB;
#else
const unsigned char nativeOrder = ELFDATA2MSB;
#endif

// Reads `size` bytes at `offset`, again after a short read or EINTR.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    char* at = static_cast<char*>(into);
    while (size > 0) {
        ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether `count` entries of `entry` bytes from `offset` on lie within `size` bytes.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t entry, std::uint64_t size) {
    return offset <= size && count * entry <= size - offset;
}

std::string cutShort(std::uint64_t size, const char* what) {
    return "cut short: it has " + std::to_string(size) + " bytes, and its " + what + " end past them";
}

// What is wrong with the open file `fd` of `size` bytes as a shared library for this
// machine; empty when its header and the parts the loader maps are all there.
std::string shapeProblem(int fd, std::uint64_t size) {
    ElfW(Ehdr) header;
    if (size < sizeof header || !readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "not a shared library (it has no ELF header)";
    if (header.e_ident[EI_CLASS] != ELFCLASS32 && header.e_ident[EI_CLASS] != ELFCLASS64)
        return "not a shared library (its ELF header names no class)";
    if (header.e_ident[EI_CLASS] != nativeClass)
        return std::string("built for ") + (header.e_ident[EI_CLASS] == ELFCLASS32 ? "32" : "64") +
               "-bit machines, not this one";
    if (header.e_ident[EI_DATA] != nativeOrder) return "built for machines of the other byte order";
    if (header.e_type != ET_DYN) return "not a shared library (its ELF header says it is another kind of file)";
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
        return "not a shared library (its ELF header holds no program headers)";
    if (!inside(header.e_phoff, header.e_phnum, header.e_phentsize, size)) return cutShort(size, "program headers");
    if (header.e_shoff != 0 && !inside(header.e_shoff, header.e_shnum, header.e_shentsize, size))
        return cutShort(size, "section headers");
    // The loader maps each loaded part straight from the file: a part that is not all
    // there is memory the game's code reads as a bus error, not as an error to report.
    std::vector<ElfW(Phdr)> parts(header.e_phnum);
    if (!readAt(fd, parts.data(), parts.size() * sizeof(ElfW(Phdr)), header.e_phoff))
        return "cannot read its program headers";
    for (const ElfW(Phdr)& part : parts)
        if (part.p_type == PT_LOAD && !inside(part.p_offset, part.p_filesz, 1, size))
            return cutShort(size, "loaded parts");
    return std::string();
}

// What keeps `file` from being handed to dlopen: a FIFO would block it for ever, a device
// feed it without end, and a library cut short crash the launcher on its first call.
// Empty when it may go to dlopen; a file that cannot be looked at goes to dlopen too,
// which says why in its own words.
std::string fileProblem(const std::string& file) {
    struct stat named;
    if (stat(file.c_str(), &named) != 0) return std::string();
    // Looked at before it is opened: opening a FIFO waits for a writer, a device may act.
    if (!S_ISREG(named.st_mode)) {
        const char* kind = S_ISDIR(named.st_mode)                             ? "a folder"
                           : S_ISFIFO(named.st_mode)                          ? "a FIFO"
                           : S_ISCHR(named.st_mode) || S_ISBLK(named.st_mode) ? "a device"
                           : S_ISSOCK(named.st_mode)                          ? "a socket"
                                                                              : "no regular file";
        return std::string(kind) + ", not a shared library";
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::string();
    struct stat opened;
    std::string problem;
    if (fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        problem = "changed while it was looked at";
    else
        problem = shapeProblem(fd, static_cast<std::uint64_t>(opened.st_size));
    ::close(fd);
    return problem;
}

}  // namespace

pluginLibrary::~pluginLibrary() { close(); }

bool pluginLibrary::open(const std::string& file) {
    // A second library replaces the first: its game is deleted and its handle let go.
    close();
    path = file;
    std::string problem = fileProblem(file);
    if (!problem.empty()) {
        error = "cannot load the game: " + file + ": " + problem;
        return false;
    }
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
