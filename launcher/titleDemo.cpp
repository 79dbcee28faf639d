// The attract demo as the title screen uses it.
#include "titleDemo.h"

#include "programExit.h"
#include "uiStyle.h"

// Without a recording `demo` stays as it was, null at first, which every other method here checks
// for.
void titleDemo::prepare(const attractDemo::setup& shown) {
    if (shown.recording.empty()) return;
    demo.reset(new attractDemo(shown));
}

// A demo that cannot start is dropped, so step() does not try it again.
void titleDemo::start() {
    if (!demo || demo->start()) return;
    programExit("gamehost").say("no attract demo: " + demo->error);
    demo.reset();
}

void titleDemo::stop() {
    if (demo) demo->stop();
}

void titleDemo::step(int updates) {
    if (!demo) return;
    for (int i = 0; i < updates && demo->running(); ++i) demo->step();
    // A finished recording starts over; start() may drop `demo`, so nothing may use it after this.
    if (!demo->running()) start();
}

void titleDemo::draw(BITMAP* target) {
    if (demo && demo->running())
        demo->draw(target);
    else
        clear_to_color(target, uiStyle::rgb(target, 0, 0, 24));
}

std::string titleDemo::status() const {
    return demo && demo->running() ? std::to_string(demo->updates()) : "none";
}
