// Loading a plug-in: only a regular file shaped as a whole shared library for this machine
// goes to dlopen (a library cut short is a bus error inside the loader, not an error it
// reports), anything else is refused in one line naming the file; and a library opened
// again, or replaced by another, is let go of.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "pluginLibrary.h"

namespace {

const std::string shippedPlugin = std::string(KORVATH_RUN_DIR) + "/games/korvath/korvath.so";

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The ELF header of `library`, to read and change fields in place.
ElfW(Ehdr)& headerOf(std::string& library) { return *reinterpret_cast<ElfW(Ehdr)*>(&library[0]); }

// Where the loaded part that ends last in the file ends.
std::size_t endOfLoadedParts(const std::string& library) {
    ElfW(Ehdr) header;
    std::memcpy(&header, library.data(), sizeof header);
    std::size_t end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) part;
        std::memcpy(&part, library.data() + header.e_phoff + static_cast<std::size_t>(i) * sizeof part, sizeof part);
        if (part.p_type == PT_LOAD && part.p_offset + part.p_filesz > end) end = part.p_offset + part.p_filesz;
    }
    return end;
}

bool stillLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class pluginLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gamehost-plugin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        whole = readWhole(shippedPlugin);
        ASSERT_GT(whole.size(), sizeof(ElfW(Ehdr)));
    }
    void TearDown() override {
        std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string copy(const std::string& name, const std::string& bytes) {
        std::string path = folder + "/" + name;
        writeWhole(path, bytes);
        return path;
    }
    std::string folder;
    std::string whole;
};

TEST_F(pluginLibraryTest, onlyAWholeSharedLibraryForThisMachineIsLoaded) {
    std::string thirtyTwoBit = whole;
    headerOf(thirtyTwoBit).e_ident[EI_CLASS] = ELFCLASS32;
    std::string program = whole;
    headerOf(program).e_type = ET_EXEC;
    std::string headersAfar = whole;
    headerOf(headersAfar).e_phoff = static_cast<ElfW(Off)>(whole.size()) - 8;
    std::string hugeOffset = whole;
    headerOf(hugeOffset).e_shoff = ~static_cast<ElfW(Off)>(0) - 4;
    // Without its section headers (the last thing in the file) a library cut inside what is
    // loaded keeps every header whole: only the loaded parts tell the cut.
    std::string noSections = whole;
    headerOf(noSections).e_shoff = 0;
    headerOf(noSections).e_shnum = 0;
    std::size_t loadedEnd = endOfLoadedParts(whole);
    ASSERT_GT(loadedEnd, 4096u);
    mkdir((folder + "/folder.so").c_str(), 0755);

    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {copy("empty.so", ""), "it has no ELF header"},
        {copy("text.so", "#!/bin/sh\necho this is a script, not a library\n"), "it has no ELF header"},
        {copy("cut16.so", whole.substr(0, 16)), "it has no ELF header"},
        {copy("cut100.so", whole.substr(0, 100)), "cut short: it has 100 bytes, and its program headers end past them"},
        {copy("cutHalf.so", whole.substr(0, whole.size() / 2)), "cut short: "},
        {copy("cutLastByte.so", whole.substr(0, whole.size() - 1)), "its section headers end past them"},
        {copy("cutLoaded.so", noSections.substr(0, loadedEnd - 4096)), "its loaded parts end past them"},
        {copy("headersAfar.so", headersAfar), "its program headers end past them"},
        {copy("hugeOffset.so", hugeOffset), "its section headers end past them"},
        {copy("thirtyTwoBit.so", thirtyTwoBit), "built for 32-bit machines"},
        {copy("program.so", program), "another kind of file"},
        {folder + "/folder.so", "a folder, not a shared library"},
        {"/dev/zero", "a device, not a shared library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        pluginLibrary library;
        EXPECT_FALSE(library.open(c.path));
        EXPECT_EQ(library.error.rfind("cannot load the game: " + c.path + ": ", 0), 0u) << library.error;
        EXPECT_NE(library.error.find(c.says), std::string::npos) << library.error;
        EXPECT_EQ(library.error.find('\n'), std::string::npos) << library.error;
        EXPECT_FALSE(stillLoaded(c.path));
    }

    // The same checks let the whole library through, and one with no section headers at all.
    for (const std::string& fine : {copy("whole.so", whole), copy("noSections.so", noSections)}) {
        pluginLibrary library;
        EXPECT_TRUE(library.open(fine)) << library.error;
    }
}

TEST_F(pluginLibraryTest, openingAgainLetsGoOfTheLibraryOpenedBefore) {
    std::string first = copy("first.so", whole);
    std::string second = copy("second.so", whole);
    {
        pluginLibrary library;
        ASSERT_TRUE(library.open(first)) << library.error;
        ASSERT_TRUE(library.open(first)) << library.error;
        library.close();
        EXPECT_FALSE(stillLoaded(first)) << "the first handle was kept";

        ASSERT_TRUE(library.open(first)) << library.error;
        ASSERT_TRUE(library.open(second)) << library.error;
        EXPECT_FALSE(stillLoaded(first)) << "the library replaced is still loaded";
        EXPECT_TRUE(stillLoaded(second));
        EXPECT_EQ(library.file(), second);

        // A failed open leaves nothing of the library opened before either.
        EXPECT_FALSE(library.open(folder + "/missing.so"));
        EXPECT_FALSE(stillLoaded(second));
    }
    EXPECT_FALSE(stillLoaded(first));
    EXPECT_FALSE(stillLoaded(second));
}

}  // namespace
