// The title's attract show: title, demo, high scores, and round again.
#include "attractShow.h"

#include <vector>

#include "scoreView.h"
#include "uiStyle.h"

bool attractShow::advance(int updates) {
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
    if (changed && current == phase::scores) {
        scores.reset(new scoreTable(scoreTable::defaultPath(gameName)));
        scores->load();
    }
    return changed;
}

bool attractShow::touched() {
    bool titleShowing = current == phase::title;
    restart();
    return titleShowing;
}

void attractShow::restart() {
    current = phase::title;
    elapsed = 0;
}

const char* attractShow::name(phase p) {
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

// What a key or a click does while the demo shows: the title comes back (touched()), and
// only from there does Enter play.
const char* attractShow::demoLine() { return "press a key or click for the title"; }

void attractShow::draw(BITMAP* target, attractDemoBackdrop& backdrop) const {
    backdrop.draw(target);
    if (current == phase::scores) {
        uiStyle::dim(target);
        scoreView(gameName, scores ? scores->entries() : std::vector<scoreEntry>()).draw(target, -1, -1);
        return;
    }
    uiStyle::bigText(target, "DEMO", uiStyle::screenW / 2, 40, 4, uiStyle::yellow(target));
    textout_centre_ex(target, font, demoLine(), uiStyle::screenW / 2, 82, uiStyle::white(target),
                      uiStyle::black(target));
}
