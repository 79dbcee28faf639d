// The host's mouse without a real one: the game sees exactly the presented state from its
// next poll_mouse() on, and nothing else changes Allegro's mouse variables.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include "hostMouse.h"

namespace {

// Every case starts with a host mouse installed without live input, so presented states are its
// only source.
class hostMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Allegro's mouse variables are globals that outlast a case, so values left by the one
        // before must not show here.
        mouse_x = mouse_y = mouse_b = 0;
        ASSERT_TRUE(mouse.install(false));
    }
    // Two cases uninstall the mouse themselves, so uninstall() must bear a second call.
    void TearDown() override { mouse.uninstall(); }
    hostMouse mouse;
};

TEST_F(hostMouseTest, PollShowsThePresentedStateInBothOfAllegrosCopies) {
    const mouseState states[] = {{0, 0, 0}, {639, 479, 1}, {320, 12, 2}, {5, 470, 4}, {100, 200, 3}};
    for (const mouseState& s : states) {
        mouse.present(s);
        ASSERT_EQ(poll_mouse(), 0);
        EXPECT_EQ(mouse_x, s.x);
        EXPECT_EQ(mouse_y, s.y);
        EXPECT_EQ(mouse_b, s.buttons);
        EXPECT_EQ(_mouse_x, s.x);
        EXPECT_EQ(_mouse_b, s.buttons);
        EXPECT_EQ(mouse.presented(), s);
    }
}

TEST_F(hostMouseTest, NothingChangesUntilTheGamePolls) {
    mouse.present({10, 20, 1});
    poll_mouse();
    // Presented but not yet polled: the game must still read 10, 20, 1.
    mouse.present({300, 400, 0});
    EXPECT_EQ(mouse_x, 10);
    EXPECT_EQ(mouse_y, 20);
    EXPECT_EQ(mouse_b, 1);
    poll_mouse();
    EXPECT_EQ(mouse_x, 300);
    EXPECT_EQ(mouse_b, 0);
}

TEST_F(hostMouseTest, WithoutARealMouseThereIsNoLiveInput) {
    mouse.present({7, 8, 2});
    EXPECT_FALSE(mouse.live());
    EXPECT_EQ(mouse.takeLive(), mouseState({7, 8, 2}));
    hostMouse liveOne;
    // Only one host mouse can be installed at a time; freeing the place first leaves the lacking
    // X11 mouse as the reason for the refusal.
    mouse.uninstall();
    EXPECT_FALSE(liveOne.install(true)) << "no X11 mouse to take over";
}

TEST_F(hostMouseTest, OneMouseAtATimeAndTheOldDriverComesBack) {
    hostMouse second;
    EXPECT_FALSE(second.install(false));
    mouse.uninstall();
    // No driver stood before the fixture's, so null comes back and poll_mouse() fails with -1.
    EXPECT_EQ(mouse_driver, nullptr);
    EXPECT_EQ(poll_mouse(), -1);
    EXPECT_TRUE(second.install(false));
    second.uninstall();
}

}  // namespace
