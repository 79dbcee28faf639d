// The title's attract cycle: title, demo, high scores, and round again.
#include "attractCycle.h"

bool attractCycle::advance(int updates) {
    if (updates <= 0) return false;
    elapsed += updates;
    bool changed = false;
    // A long wait between frames may cover more than one phase; none is skipped unseen by
    // the count, and what is left over counts toward the next.
    while (elapsed >= phaseUpdates) {
        elapsed -= phaseUpdates;
        current = current == phase::title ? phase::demo : current == phase::demo ? phase::scores : phase::title;
        changed = true;
    }
    return changed;
}

bool attractCycle::touched() {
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
