// The attract demo as the title screen uses it.
#include "titleDemo.h"

#include "gameLocation.h"
#include "programExit.h"
#include "uiStyle.h"

// Runs a recorded game behind the title, replaying it for as long as step() is called. prepare()
// comes first, since open() needs its plug-in path and library even when there is no recording.
// open() hands the first game to the demo if it can, or else tries it out, destroys it and lets
// the demo start by itself.
void titleDemo::prepare(const attractDemo::setup& how) {
    shown = how;
    if (shown.recording.empty()) return;
    demo.reset(new attractDemo(shown));
}

bool titleDemo::open(IGame* first, unsigned madeFrom, std::string& refusal) {
    bool refused = false;
    if (!adopt(first, madeFrom, refused)) {
        if (!refused) {
            first->SetFolder(shown.pluginPath.c_str());
            // Cleared so that the refusal carries only an error set by this start.
            allegro_error[0] = '\0';
            refused = !first->Start();
        }
        if (refused) {
            refusal = gameLocation::startRefusal(shown.gameName, allegro_error);
            return false;
        }
        first->End();
        shown.library->destroyGame();
        start();
    }
    return true;
}

void titleDemo::start() {
    if (!demo || demo->start()) return;
    programExit("gamehost").say("no attract demo: " + demo->error);
    // Without a demo the later calls do nothing, and draw() falls back to a plain dark background.
    demo.reset();
}

bool titleDemo::adopt(IGame* game, unsigned madeFrom, bool& refused) {
    refused = false;
    if (!demo || !demo->ready() || demo->seed() != madeFrom) return false;
    if (demo->adopt(game)) return true;
    refused = demo->refused;
    return false;
}

void titleDemo::stop() {
    if (demo) demo->stop();
}

void titleDemo::step(int updates) {
    if (!demo) return;
    for (int i = 0; i < updates && demo->running(); ++i) demo->step();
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
