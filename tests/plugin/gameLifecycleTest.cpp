// A game's life as the host runs it: pause and resume with the game-time tick, the
// cursor in the frame, the end of the game, and deletion that leaves no tick behind.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "plugin/korvathFixture.h"
#include "screens/window.h"
#include "world/pictureCheck.h"
#include "world/tickProbe.h"

namespace {

// Drives a game through start, pause, resume, game over and deletion, checking after these steps
// the registered tick, the world's flags and the drawn frames. The fixture tests move time by hand
// with tick() and let Update act on it. Resume registers the real tick again, so tests that go on
// to need exact time stop the clock right after it. clickOn works only through the mouse state and
// Update, so a game that ignores updates ignores clicks too. The deletion tests build their own
// Korvath, since they must see its construction and its delete.
class GameLifecycleTest : public KorvathFixture {
protected:
    // A left click on `w`, as two frames: pressed, then released.
    void clickOn(const window* w) {
        // Three pixels in from the corner, so the point lies inside the window and not on its
        // edge. A fractional corner is cut first: 100.7 gives 103.
        int x = static_cast<int>(w->x) + 3, y = static_cast<int>(w->y) + 3;
        setMouse(x, y, 1);
        // The press needs an Update of its own; otherwise the release would overwrite it before
        // the game had seen it.
        game->Update();
        setMouse(x, y, 0);
        game->Update();
    }
};

TEST_F(GameLifecycleTest, PauseTwiceThenResumeOnceRunsTheGameWithOneTick) {
    ASSERT_TRUE(game->Start());
    game->Resume();  // the fixture took the tick away; this is the game's normal running state
    // The zero counts below mean something only if a tick was registered before.
    ASSERT_EQ(tickRegistrations(clockTick), 1);

    game->Pause();
    EXPECT_TRUE(game->world->paused);
    EXPECT_EQ(tickRegistrations(clockTick), 0);
    // A second Pause must add nothing: if pauses were counted, the single Resume below would leave
    // the game paused.
    game->Pause();
    EXPECT_TRUE(game->world->paused);
    EXPECT_EQ(tickRegistrations(clockTick), 0);

    game->Resume();
    EXPECT_FALSE(game->world->paused);
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    // Allegro counts 1193181 timer units to a second, so this period is about 0.84 s, the clock
    // second the deletion test waits for.
    EXPECT_EQ(tickPeriod(clockTick), 1000000);

    game->world->gameClock->setStopped(true);  // from here on the test moves time itself
    tick(7);
    EXPECT_FALSE(game->Update());
    EXPECT_FALSE(game->world->waveIntro) << "the resumed game runs its updates again";
}

TEST_F(GameLifecycleTest, APausedGameDoesNotUpdate) {
    ASSERT_TRUE(game->Start());
    game->Pause();
    // Enough time for the intro to end, so only the pause can be holding it back in the updates
    // below.
    tick(7);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(game->Update());
    EXPECT_TRUE(game->world->waveIntro) << "the intro must not end while paused";
    game->Resume();
    game->world->gameClock->setStopped(true);
    // No further ticks are added by hand: the seven from the pause now end the intro in one
    // Update.
    game->Update();
    EXPECT_FALSE(game->world->waveIntro);

    game->Pause();
    clickOn(game->world->shopButton);
    EXPECT_FALSE(game->world->baseMode) << "a click while paused must be ignored";
    EXPECT_EQ(game->world->leftMissiles, 20);
}

TEST_F(GameLifecycleTest, ResumeRestartsTheTickEvenWithTheShopOpen) {
    ASSERT_TRUE(game->Start());
    tick(7);
    game->Update();
    // Puts back the tick the fixture removed, so that opening the shop has one to take away.
    game->Resume();
    ASSERT_EQ(tickRegistrations(clockTick), 1);
    clickOn(game->world->shopButton);
    ASSERT_TRUE(game->world->baseMode);
    EXPECT_EQ(tickRegistrations(clockTick), 0) << "the shop stops the game time";
    game->Pause();
    game->Resume();
    EXPECT_TRUE(game->world->baseMode);
    EXPECT_EQ(tickRegistrations(clockTick), 1);
}

TEST_F(GameLifecycleTest, TheCursorIsDrawnAtTheMouseOnlyWhileNotPaused) {
    ASSERT_TRUE(game->Start());
    setMouse(300, 150, 0);
    game->Update();  // the cursor picture follows the mouse's place
    BITMAP* cursor = game->world->cursor;
    ASSERT_NE(cursor, nullptr);

    game->Pause();
    testBitmap paused = canvas(640, 480, makecol(0, 0, 0));
    game->Draw(paused.get());
    game->Resume();
    game->world->gameClock->setStopped(true);
    testBitmap running = canvas(640, 480, makecol(0, 0, 0));
    game->Draw(running.get());

    // The expected frame is the paused one with the cursor's top left corner at the mouse.
    testBitmap wanted = canvas(640, 480, 0);
    blit(paused.get(), wanted.get(), 0, 0, 0, 0, 640, 480);
    draw_sprite(wanted.get(), cursor, 300, 150);
    EXPECT_EQ(firstDifference(running.get(), wanted.get()), "") << "the running frame is the paused one plus the cursor";
    // An entirely see-through cursor would satisfy the check above, so the two frames must also
    // differ.
    EXPECT_NE(firstDifference(running.get(), paused.get()), "") << "the cursor must show on the running frame";
}

TEST_F(GameLifecycleTest, AFinishedGameStaysFinished) {
    ASSERT_TRUE(playToGameOver());
    gameWorld* w = game->world;
    EXPECT_TRUE(w->gameOver);
    EXPECT_TRUE(w->paused);
    EXPECT_EQ(tickRegistrations(clockTick), 0) << "game over stops the game time";
    const int finalScore = game->GetScore();
    EXPECT_EQ(finalScore, w->score);

    game->Resume();
    EXPECT_TRUE(w->paused) << "Resume must not wake a finished game";
    EXPECT_EQ(tickRegistrations(clockTick), 0);

    // The clock still counts the 20 ticks, so the game stays finished although time moves on.
    const int clock = clockSeconds.load();
    for (int i = 0; i < 20; ++i) {
        tick();
        EXPECT_TRUE(game->Update());
    }
    clickOn(w->shopButton);
    EXPECT_TRUE(game->Update());
    EXPECT_FALSE(w->baseMode);
    EXPECT_TRUE(w->gameOver);
    EXPECT_EQ(game->GetScore(), finalScore);
    EXPECT_EQ(w->wave, 1);
    EXPECT_EQ(clockSeconds.load(), clock + 20);

    // The last state is still drawn, without the cursor.
    testBitmap first = canvas(640, 480, 0), second = canvas(640, 480, 0);
    setMouse(300, 150, 0);
    game->Draw(first.get());
    setMouse(10, 10, 0);
    game->Draw(second.get());
    EXPECT_EQ(firstDifference(first.get(), second.get()), "") << "no cursor follows the mouse after game over";
}

TEST_F(GameLifecycleTest, GetScoreReportsTheWorldsScore) {
    game->world->score = 4321;
    EXPECT_EQ(game->GetScore(), 4321);
}

// The one test that waits for Allegro's real timer: a deleted game must receive no tick.
TEST(GameDeletionTest, NoTickArrivesAfterDelete) {
    savedOptions keep;
    Korvath* game = new Korvath();
    ASSERT_NE(game->world, nullptr) << game->problem;
    // The constructor itself registers the tick, before any Start.
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    // A clock second is about 0.84 s; see the real tick count at least once.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (clockSeconds.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(clockSeconds.load(), 1) << "the game time never advanced";

    delete game;
    EXPECT_EQ(tickRegistrations(clockTick), 0);
    // Read after the delete, so a tick that came just before it does no harm.
    const int frozen = clockSeconds.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));  // more than two clock seconds
    EXPECT_EQ(clockSeconds.load(), frozen);
}

TEST(GameDeletionTest, ASecondGameAfterDeleteStartsAfresh) {
    savedOptions keep;
    Korvath* first = new Korvath();
    ASSERT_NE(first->world, nullptr);
    first->world->gameClock->setStopped(true);
    ASSERT_TRUE(first->Start());
    // Ticks, an update and a folder give the first game state that would show if it leaked into
    // the second.
    for (int i = 0; i < 9; ++i) clockTick();
    first->Update();
    first->SetFolder("games/korvath/korvath.dat");
    delete first;

    Korvath* second = new Korvath();
    ASSERT_NE(second->world, nullptr);
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    // Stopped at once, before a real tick can raise the count expected to be zero.
    second->world->gameClock->setStopped(true);
    EXPECT_EQ(clockSeconds.load(), 0);
    EXPECT_EQ(second->folder, nullptr);
    EXPECT_TRUE(second->world->waveIntro);
    EXPECT_TRUE(second->Start());
    EXPECT_FALSE(second->Update());
    EXPECT_EQ(second->GetScore(), 0);
    delete second;
    EXPECT_EQ(tickRegistrations(clockTick), 0);
}

}  // namespace
