// The title's attract cycle as shown: the demo in full view, then the high scores.
#include "attractShow.h"

#include <vector>

#include "scoreView.h"
#include "uiStyle.h"

void attractShow::advance(int updates) {
    if (!cycle.advance(updates) || cycle.now() != attractCycle::phase::scores) return;
    scores.reset(new scoreTable(scoreTable::defaultPath(gameName)));
    scores->load();
}

void attractShow::draw(BITMAP* target, titleDemo& backdrop) const {
    backdrop.draw(target);
    if (cycle.now() == attractCycle::phase::scores) {
        uiStyle::dim(target);
        scoreView(gameName, scores ? scores->entries() : std::vector<scoreEntry>()).draw(target, -1, -1);
        return;
    }
    uiStyle::bigText(target, "DEMO", uiStyle::screenW / 2, 40, 4, uiStyle::yellow(target));
    textout_centre_ex(target, font, "click or press a key to play", uiStyle::screenW / 2, 82, uiStyle::white(target),
                      uiStyle::black(target));
}
