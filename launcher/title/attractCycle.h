// The title left alone shows the game off, round and round: the title with its panels, then
// the demo game in full view with "DEMO" over it, then the high-score table, each for a
// stretch of game time. A key or a click on the demo or the table only brings the title
// back; on the title it starts the stretch afresh.
#ifndef GAMEHOST_ATTRACTCYCLE_H
#define GAMEHOST_ATTRACTCYCLE_H

class attractCycle {
public:
    enum class phase { title, demo, scores };
    // 16 seconds of updates at 60 a second for each phase.
    static constexpr int phaseUpdates = 16 * 60;

    // `updates` more updates with nobody touching anything. True when the phase changed
    // (a long stretch of updates may go through several).
    bool advance(int updates);
    // Somebody pressed a key or clicked: false when that only brought the title back (the
    // event must not act), true when the title was showing and takes it.
    bool touched();
    // Back to the title's stretch from its start (a new title, a game ended).
    void restart();

    phase now() const { return current; }
    static const char* name(phase p);

private:
    phase current = phase::title;
    int elapsed = 0;
};

#endif
