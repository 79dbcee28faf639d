// The title's attract cycle: title, demo, high scores, and round again.
#include "attractCycle.h"

// Steps round title, demo and scores by counting updates, one phase a call at most, with any
// surplus dropped; a touch returns to the title from any phase.
bool attractCycle::advance(int updates) {
    if (updates <= 0) return false;
    elapsed += updates;
    if (elapsed < phaseUpdates) return false;
    elapsed = 0;
    current = current == phase::title ? phase::demo : current == phase::demo ? phase::scores : phase::title;
    return true;
}

bool attractCycle::touched() {
    // Read before restart(), which would make the answer true every time.
    bool titleShowing = current == phase::title;
    restart();
    return titleShowing;
}

void attractCycle::restart() {
    current = phase::title;
    elapsed = 0;
}

const char* attractCycle::name(phase p) {
    switch (p) {
        case phase::title:
            return "title";
        case phase::demo:
            return "demo";
        case phase::scores:
            return "scores";
    }
    return "title";
}
