// One game on host-owned time and input: the game's rand() sequence does not depend on
// drawing, game time moves by exactly one update per Update, and a recording holds what the
// game saw.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IGame.h"
#include "hostedGame.h"
#include "mathsFingerprint.h"
#include "replayReader.h"
#include "replayWriter.h"

namespace {

int gameSeconds = 0;
void gameSecondTick() { ++gameSeconds; }

// A stand-in game: Update draws on rand() and reads the mouse, Draw uses rand() too (as the
// real game's sparks do), and it counts the clock seconds it registered.
class randomGame : public IGame {
public:
    randomGame() { install_int_ex(gameSecondTick, 1000000); }
    ~randomGame() override { remove_int(gameSecondTick); }
    const char* GetName() override { return "Random"; }
    const char* GetAuthor() override { return "tests"; }
    const char* GetDescription() override { return "rand in Update and Draw"; }
    const char* GetVersion() override { return "2"; }
    void Draw(BITMAP* target) override {
        int colour = makecol(std::rand() % 256, std::rand() % 256, std::rand() % 256);
        putpixel(target, std::rand() % target->w, std::rand() % target->h, colour);
        drawn.push_back(colour);
    }
    bool Update() override {
        poll_mouse();
        seen.push_back(std::rand() ^ (mouse_x << 20) ^ (mouse_b << 30));
        return overAfter > 0 && static_cast<int>(seen.size()) >= overAfter;
    }
    int GetScore() override { return static_cast<int>(seen.size()) * 10; }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    std::vector<int> seen;
    std::vector<int> drawn;
    int overAfter = 0;
    int pauses = 0, resumes = 0;
};

class hostedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(clock.install());
        ASSERT_TRUE(mouse.install(false));
        frame = create_bitmap(64, 48);
        ASSERT_NE(frame, nullptr);
        gameSeconds = 0;
    }
    void TearDown() override {
        destroy_bitmap(frame);
        mouse.uninstall();
        clock.uninstall();
    }
    // `drawsPerUpdate` frames after every update, the game seeded the same way every time.
    std::vector<int> play(int updates, int drawsPerUpdate, std::vector<int>* drawn = nullptr) {
        std::srand(99);
        randomGame game;
        hostedGame hosted(game, clock, mouse);
        for (int i = 0; i < updates; ++i) {
            hosted.update({i % 640, 5, i % 3 == 0 ? 1 : 0});
            for (int d = 0; d < drawsPerUpdate; ++d) hosted.draw(frame);
        }
        if (drawn) *drawn = game.drawn;
        return game.seen;
    }
    updateClock clock;
    hostMouse mouse;
    BITMAP* frame = nullptr;
};

TEST_F(hostedGameTest, DrawingNeverChangesTheGamesRandomSequence) {
    std::vector<int> undrawn = play(300, 0);
    for (int draws : {1, 2, 5}) EXPECT_EQ(play(300, draws), undrawn) << draws << " frames per update";
}

TEST_F(hostedGameTest, AFrameDrawsTheSamePictureForTheSameUpdate) {
    std::vector<int> once, twice;
    play(50, 1, &once);
    play(50, 2, &twice);
    ASSERT_EQ(twice.size(), 2 * once.size());
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(twice[2 * i], once[i]) << "update " << i;
        EXPECT_EQ(twice[2 * i + 1], once[i]) << "update " << i;
    }
    // Frames of different updates differ (the draw state follows the update count).
    EXPECT_NE(once[10], once[11]);
}

TEST_F(hostedGameTest, GameTimeMovesOneUpdateAtATime) {
    randomGame game;
    hostedGame hosted(game, clock, mouse);
    for (int i = 0; i < 403; ++i) hosted.update({});
    EXPECT_EQ(hosted.updates(), 403);
    EXPECT_EQ(gameSeconds, 8);  // a clock second is 1000000 ticks: 50.29 updates
}

// A paused stretch can go by at once: the count and game time move on as if the paused game
// had been updated, its timers run as they fall due, and Update is not called at all.
TEST_F(hostedGameTest, APausedStretchGoesByWithoutUpdates) {
    randomGame game;
    hostedGame hosted(game, clock, mouse);
    for (int i = 0; i < 3; ++i) hosted.update({});
    hosted.pause();
    hosted.standStill(400);
    EXPECT_EQ(game.seen.size(), 3u);
    EXPECT_EQ(hosted.updates(), 403);
    EXPECT_EQ(clock.updates(), 403);
    EXPECT_EQ(gameSeconds, 8);  // as in 403 updates: a clock second is 50.29 updates
    hosted.resume();
    hosted.update({});
    EXPECT_EQ(game.seen.size(), 4u);
    EXPECT_EQ(hosted.updates(), 404);
}

// The game time a game shows is its own clock's count, which stops while its tick is taken
// away (Korvath's pauses, shop and game over) and starts afresh in a game made anew: the
// host counts it from the calls of the game's callbacks, as a replay viewer's header shows it.
TEST_F(hostedGameTest, CountsTheClockSecondsTheGameShows) {
    randomGame game;
    hostedGame hosted(game, clock, mouse);
    for (int i = 0; i < 403; ++i) hosted.update({});
    EXPECT_EQ(hosted.clockCalls(), 8);
    remove_int(gameSecondTick);  // the game's clock stands still, the updates go on
    for (int i = 0; i < 500; ++i) hosted.update({});
    EXPECT_EQ(hosted.clockCalls(), 8);
    install_int_ex(gameSecondTick, 1000000);
    for (int i = 0; i < 101; ++i) hosted.update({});
    EXPECT_EQ(hosted.clockCalls(), gameSeconds);
    EXPECT_EQ(hosted.clockCalls(), 10);
    // A seek back: the game made anew counts from 0 on the same, running, host clock.
    gameSeconds = 0;
    randomGame fresh;
    hosted.adopt(fresh);
    EXPECT_EQ(hosted.updates(), 0);
    EXPECT_EQ(hosted.clockCalls(), 0);
    for (int i = 0; i < 51; ++i) hosted.update({});
    EXPECT_EQ(fresh.seen.size(), 51u);
    EXPECT_EQ(game.seen.size(), 1004u);
    EXPECT_EQ(hosted.clockCalls(), 1);
}

TEST_F(hostedGameTest, TheGameSeesThePresentedMouseDuringUpdate) {
    randomGame game;
    hostedGame hosted(game, clock, mouse);
    hosted.update({123, 45, 2});
    EXPECT_EQ(mouse_x, 123);
    EXPECT_EQ(mouse_y, 45);
    EXPECT_EQ(mouse_b, 2);
}

TEST_F(hostedGameTest, AFinishedGameStaysFinishedWithItsScore) {
    randomGame game;
    game.overAfter = 7;
    hostedGame hosted(game, clock, mouse);
    int updates = 0;
    while (!hosted.update({}) && updates < 100) ++updates;
    EXPECT_TRUE(hosted.over());
    EXPECT_EQ(hosted.updates(), 7);
    EXPECT_EQ(hosted.finalScore(), 70);
    EXPECT_TRUE(hosted.update({}));
    EXPECT_EQ(game.seen.size(), 7u);
    EXPECT_EQ(clock.updates(), 7);
}

TEST_F(hostedGameTest, ARecordingHoldsChangesPausesAndTheEnd) {
    std::string path = ::testing::TempDir() + "hostedGameTest-" + std::to_string(getpid()) + ".rec";
    std::remove(path.c_str());
    {
        randomGame game;
        replayWriter writer;
        replayHeader header;
        header.gameName = game.GetName();
        header.gameVersion = game.GetVersion();
        header.seed = 4242;
        header.options = {{"Speed", "fast"}, {"Mode", "#7"}};
        ASSERT_TRUE(writer.open(path, header, false)) << writer.error;
        hostedGame hosted(game, clock, mouse);
        hosted.record(&writer);
        for (int i = 0; i < 100; ++i) {
            if (i == 40) hosted.pause();
            if (i == 60) hosted.resume();
            hosted.update({i < 50 ? 10 : 20, 30, i >= 70 && i < 72 ? 1 : 0});
        }
        hosted.pause();
        EXPECT_EQ(game.pauses, 2);
        EXPECT_EQ(game.resumes, 1);
        ASSERT_TRUE(writer.finish(hosted.updates(), hosted.currentScore())) << writer.error;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "gamehost-replay 2\ngame Random\nversion 2\nseed 4242\nmaths " + mathsFingerprint::here() +
                  "\noption Speed=fast\noption Mode=#7\n"
              "m 0 10 30 0\np 40\nm 50 20 30 0\nr 60\nm 70 20 30 1\nm 72 20 30 0\np 100\nend 100 1000\n");

    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_TRUE(reader.checkGame("Random", "2")) << reader.error;
    EXPECT_FALSE(reader.checkGame("Random", "3"));
    EXPECT_EQ(reader.header.seed, 4242u);
    ASSERT_EQ(reader.header.options.size(), 2u);
    EXPECT_EQ(reader.header.options[1].second, "#7");
    EXPECT_EQ(reader.endUpdates, 100);
    EXPECT_EQ(reader.endScore, 1000);
    // Events come out once their update is due, in file order.
    replayReader::event e;
    EXPECT_TRUE(reader.next(0, e));
    EXPECT_EQ(e.kind, 'm');
    EXPECT_FALSE(reader.next(39, e));
    EXPECT_TRUE(reader.next(40, e));
    EXPECT_EQ(e.kind, 'p');
    EXPECT_TRUE(reader.next(100, e));
    EXPECT_EQ(e.mouse, mouseState({20, 30, 0}));
    std::remove(path.c_str());
}

}  // namespace
