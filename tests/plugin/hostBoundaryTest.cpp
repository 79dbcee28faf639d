// The plug-in as a host meets it: the order of the virtual table, and the shipped library
// loaded with dlopen, driven through GetPlugin and raw table slots, deleted and unloaded,
// then loaded again.
#include <allegro.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "IGame.h"
#include "plugin/Korvath.h"
#include "world/pictureCheck.h"
#include "world/tickProbe.h"

namespace {

// The Itanium C++ ABI stores a pointer to a virtual member function as 1 + the byte
// offset of its slot in the virtual table, followed by a this-adjustment.
struct memberPointerBits {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
};

template <class Member, class Class>
long slotOf(Member Class::*member) {
    static_assert(sizeof(member) == sizeof(memberPointerBits), "not an Itanium member-function pointer");
    memberPointerBits bits;
    std::memcpy(&bits, &member, sizeof bits);
    if ((bits.ptr & 1) == 0 || bits.adj != 0) return -1;  // not a virtual function of the primary table
    return static_cast<long>((bits.ptr - 1) / sizeof(void*));
}

struct slotRow {
    const char* operation;
    long interfaceSlot;  // as IGame declares it
    long gameSlot;       // as Korvath (or IGame, for SetFolder) fills it
};

TEST(VirtualTableTest, EveryOperationSitsInTheSlotAHostCallsByPosition) {
    // Slots 0 and 1 hold the two forms of the virtual destructor (complete, deleting).
    const slotRow rows[] = {
        {"GetName", slotOf(&IGame::GetName), slotOf(&Korvath::GetName)},
        {"GetAuthor", slotOf(&IGame::GetAuthor), slotOf(&Korvath::GetAuthor)},
        {"GetDescription", slotOf(&IGame::GetDescription), slotOf(&Korvath::GetDescription)},
        {"GetVersion", slotOf(&IGame::GetVersion), slotOf(&Korvath::GetVersion)},
        {"GetIconFile", slotOf(&IGame::GetIconFile), slotOf(&Korvath::GetIconFile)},
        {"SetFolder", slotOf(&IGame::SetFolder), slotOf(&IGame::SetFolder)},
        {"Start", slotOf(&IGame::Start), slotOf(&Korvath::Start)},
        {"End", slotOf(&IGame::End), slotOf(&Korvath::End)},
        {"Draw", slotOf(&IGame::Draw), slotOf(&Korvath::Draw)},
        {"Update", slotOf(&IGame::Update), slotOf(&Korvath::Update)},
        {"GetScore", slotOf(&IGame::GetScore), slotOf(&Korvath::GetScore)},
        {"HostQueryA", slotOf(&IGame::HostQueryA), slotOf(&Korvath::HostQueryA)},
        {"Pause", slotOf(&IGame::Pause), slotOf(&Korvath::Pause)},
        {"Resume", slotOf(&IGame::Resume), slotOf(&Korvath::Resume)},
        {"HostQueryB", slotOf(&IGame::HostQueryB), slotOf(&Korvath::HostQueryB)},
        {"HostQueryC", slotOf(&IGame::HostQueryC), slotOf(&Korvath::HostQueryC)},
        {"GetOptions", slotOf(&IGame::GetOptions), slotOf(&Korvath::GetOptions)},
    };
    long expected = 2;
    for (const slotRow& row : rows) {
        EXPECT_EQ(row.interfaceSlot, expected) << row.operation;
        EXPECT_EQ(row.gameSlot, expected) << row.operation << " in Korvath";
        ++expected;
    }
}

// A host deletes the game through the interface and reads the option records field by field.
static_assert(std::has_virtual_destructor<IGame>::value, "the host deletes through IGame");
static_assert(offsetof(gameOption, current) == 3 * sizeof(const char*), "option record layout");
static_assert(sizeof(gameOption::current) == 4, "current is a 32-bit integer");

// Calls slot `slot` of the game's virtual table the way a host compiled against
// nothing but the slot numbers would.
template <class Result, class... Args>
Result callSlot(IGame* game, int slot, Args... args) {
    using entry = Result (*)(IGame*, Args...);
    void** table = *reinterpret_cast<void***>(game);
    return reinterpret_cast<entry>(table[slot])(game, args...);
}

enum slot {
    deletingDestructor = 1,
    getName = 2,
    getAuthor,
    getDescription,
    getVersion,
    getIconFile,
    setFolder,
    start,
    end,
    draw,
    update,
    getScore,
    hostQueryA,
    pause,
    resume,
    hostQueryB,
    hostQueryC,
    getOptions,
};

const char* const pluginPath = "games/korvath/korvath.so";  // from the run folder

// The shipped plug-in, opened for one test and closed again.
class PluginLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        mouse_x = 320;
        mouse_y = 200;
        mouse_b = 0;
        timersBefore = registeredTimers();
    }
    void TearDown() override {
        if (library) dlclose(library);
        mouse_x = mouse_y = 0;
    }

    GetPluginFunction open() {
        library = dlopen(pluginPath, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            ADD_FAILURE() << "cannot load " << pluginPath << ": " << dlerror();
            return nullptr;
        }
        void* symbol = dlsym(library, "GetPlugin");
        if (!symbol) ADD_FAILURE() << "no GetPlugin in " << pluginPath;
        GetPluginFunction get;
        std::memcpy(&get, &symbol, sizeof get);
        return get;
    }

    int close() {
        int result = dlclose(library);
        library = nullptr;
        return result;
    }

    void* library = nullptr;
    int timersBefore = 0;
};

TEST_F(PluginLibraryTest, AHostDrivesTheGameThroughTheTableSlots) {
    GetPluginFunction getPlugin = open();
    ASSERT_NE(getPlugin, nullptr);
    IGame* game = getPlugin();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(registeredTimers(), timersBefore + 1) << "the game time runs from the moment GetPlugin returns";

    EXPECT_STREQ(callSlot<const char*>(game, getName), "Korvath");
    EXPECT_GT(std::strlen(callSlot<const char*>(game, getAuthor)), 0u);
    EXPECT_NE(std::strstr(callSlot<const char*>(game, getDescription), "\nDifferences include:\n"), nullptr);
    EXPECT_STREQ(callSlot<const char*>(game, getVersion), "1.0");
    EXPECT_STREQ(callSlot<const char*>(game, getIconFile), "korvath.bmp");

    gameOption* options = callSlot<gameOption*>(game, getOptions);
    ASSERT_NE(options, nullptr);
    EXPECT_STREQ(options[0].name, "Particles");
    EXPECT_STREQ(options[1].name, "Volume");
    EXPECT_STREQ(options[2].name, "Bonus");
    EXPECT_EQ(options[3].name, nullptr);
    options[1].current = 0;  // the host writes its choices before Start
    options[2].current = 0;

    callSlot<void>(game, setFolder, "games/korvath/korvath.so");
    ASSERT_NE(game->folder, nullptr);
    EXPECT_STREQ(game->folder, "games/korvath/");

    ASSERT_TRUE(callSlot<bool>(game, start));
    testBitmap frame = canvas(640, 480, makecol(1, 2, 3));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(callSlot<bool>(game, update));
        callSlot<void>(game, draw, frame.get());
    }
    // The heads-up bar's white frame and the "Shop" button's outline are on the picture.
    int white = makecol(255, 255, 255);
    EXPECT_EQ(getpixel(frame.get(), 0, 470), white);
    EXPECT_EQ(getpixel(frame.get(), 639, 470), white);
    EXPECT_EQ(getpixel(frame.get(), 100, 470), white);

    EXPECT_EQ(callSlot<int>(game, getScore), 0);
    EXPECT_EQ(callSlot<int>(game, hostQueryA), 0);
    EXPECT_EQ(callSlot<int>(game, hostQueryB), 0);
    EXPECT_EQ(callSlot<int>(game, hostQueryC), 0);

    callSlot<void>(game, pause);
    callSlot<void>(game, pause);
    EXPECT_EQ(registeredTimers(), timersBefore) << "a paused game has no tick";
    EXPECT_FALSE(callSlot<bool>(game, update));
    callSlot<void>(game, draw, frame.get());
    callSlot<void>(game, resume);
    EXPECT_EQ(registeredTimers(), timersBefore + 1) << "resumed once: exactly one tick";
    callSlot<void>(game, end);

    callSlot<void>(game, deletingDestructor);
    EXPECT_EQ(registeredTimers(), timersBefore) << "the tick must be gone before the library is unloaded";
    EXPECT_EQ(close(), 0);
}

TEST_F(PluginLibraryTest, LoadDeleteUnloadAndLoadAgain) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GetPluginFunction getPlugin = open();
        ASSERT_NE(getPlugin, nullptr);
        IGame* game = getPlugin();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetOptions()[1].current, 2) << "a fresh library starts with the initial choices";
        game->GetOptions()[1].current = 3;
        EXPECT_TRUE(game->Start());
        EXPECT_FALSE(game->Update());
        testBitmap frame = canvas(640, 480, 0);
        game->Draw(frame.get());
        delete game;
        EXPECT_EQ(registeredTimers(), timersBefore);
        EXPECT_EQ(close(), 0);
        void* stillThere = dlopen(pluginPath, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(stillThere, nullptr) << "the library stayed loaded after dlclose";
        if (stillThere) dlclose(stillThere);
    }
}

TEST_F(PluginLibraryTest, OnlyGetPluginIsExported) {
    ASSERT_NE(open(), nullptr);
    for (const char* hidden : {"optionTable", "clockSeconds", "particleLimit", "soundVolume", "effectsFull",
                               "_Z9clockTickv", "_ZN7KorvathC1Ev"})
        EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden << " is visible to the host";
}

}  // namespace
