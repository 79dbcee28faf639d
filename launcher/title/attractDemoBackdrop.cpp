// The attract demo as the title screen uses it.
#include "attractDemoBackdrop.h"

#include "gameLocation.h"
#include "programExit.h"
#include "uiStyle.h"

// With no recording named no demo is made, and the other methods take a null `demo` to mean the
// plain backdrop.
void attractDemoBackdrop::prepare(const attractDemo::setup& how) {
    shown = how;
    if (shown.recording.empty()) return;
    demo.reset(new attractDemo(shown));
}

// Three ways out: the demo takes `first` over; `first` refuses to start, in either role; or it
// starts as a mere trial.
bool attractDemoBackdrop::open(IGame* first, unsigned madeFrom, std::string& refusal) {
    bool refused = false;
    if (!adopt(first, madeFrom, refused)) {
        if (!refused) {
            first->SetFolder(shown.pluginPath.c_str());
            allegro_error[0] = '\0';
            refused = !first->Start();
        }
        if (refused) {
            refusal = gameLocation::startRefusal(shown.gameName, allegro_error);
            return false;
        }
        // The trial game is ended and deleted before start(), because the library holds one game
        // at a time.
        first->End();
        shown.library->destroyGame();
        start();
    }
    return true;
}

void attractDemoBackdrop::start() {
    // Nothing to do without a demo; a failed start drops it below, which is what keeps the message
    // from repeating.
    if (!demo || demo->start()) return;
    programExit("gamehost").say("no attract demo: " + demo->error);
    demo.reset();
}

bool attractDemoBackdrop::adopt(IGame* game, unsigned madeFrom, bool& refused) {
    refused = false;
    // Another seed would make another game than the one recorded, so `first` is left untouched and
    // `refused` stays false.
    if (!demo || !demo->ready() || demo->seed() != madeFrom) return false;
    if (demo->adopt(game)) return true;
    refused = demo->refused;
    return false;
}

void attractDemoBackdrop::stop() {
    // The demo object is kept, so a later start() can play it again.
    if (demo) demo->stop();
}

void attractDemoBackdrop::step(int updates) {
    if (!demo) return;
    for (int i = 0; i < updates && demo->running(); ++i) demo->step();
    // If the demo ends after 2 of 5 updates, the other 3 are dropped and it starts over. A demo
    // halted by stop() is started again here too.
    if (!demo->running()) start();
}

void attractDemoBackdrop::draw(BITMAP* target) {
    if (demo && demo->running())
        demo->draw(target);
    else
        clear_to_color(target, uiStyle::rgb(target, 0, 0, 24));
}

std::string attractDemoBackdrop::status() const {
    return demo && demo->running() ? std::to_string(demo->updates()) : "none";
}
