// The title left alone shows the game off, round and round: the title with its panels, then
// the demo game in full view with "DEMO" over it, then the high-score table over the demo,
// each for a stretch of game time. A key or a click on the demo or the table only brings the
// title back; on the title it starts the stretch afresh.
#ifndef GAMEHOST_ATTRACTSHOW_H
#define GAMEHOST_ATTRACTSHOW_H

#include <allegro.h>

#include <memory>
#include <string>

#include "attractDemoBackdrop.h"
#include "scoreTable.h"

class attractShow {
public:
    enum class phase { title, demo, scores };
    // 16 seconds of updates at 60 a second for each phase.
    static constexpr int phaseUpdates = 16 * 60;

    // The game whose high scores it shows.
    void setGame(const std::string& name) { gameName = name; }

    // `updates` more updates with nobody touching anything. True when the phase changed
    // (a long stretch of updates may go through several). The table is read afresh each
    // time round, since another launcher may have added a score.
    bool advance(int updates);
    // Somebody pressed a key or clicked: false when that only brought the title back (the
    // event must not act), true when the title was showing and takes it.
    bool touched();
    // The line under "DEMO", which says what a key or a click does there.
    static const char* demoLine();
    // Back to the title's stretch from its start (a new title, a game ended).
    void restart();

    phase now() const { return current; }
    // Whether the demo or the table shows instead of the title.
    bool showing() const { return current != phase::title; }
    void draw(BITMAP* target, attractDemoBackdrop& backdrop) const;
    // The phase's name, for the status file.
    const char* status() const { return name(current); }
    static const char* name(phase p);

private:
    std::string gameName;
    phase current = phase::title;
    int elapsed = 0;
    std::unique_ptr<scoreTable> scores;
};

#endif
