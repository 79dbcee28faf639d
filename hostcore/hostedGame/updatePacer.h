// The pace of live play: 60 updates a second by the wall clock, with a bounded catch-up.
// It reads the wall clock itself, because Allegro's timer driver is the game's clock now.
#ifndef GAMEHOST_UPDATEPACER_H
#define GAMEHOST_UPDATEPACER_H

class updatePacer {
public:
    static constexpr int updatesPerSecond = 60;

    // Counts from now: the first update is due at once, so that the first frame is drawn
    // without waiting a tick, and the next one a sixtieth of a second later. When drawing falls behind, at most `maxCatchUp` updates are run in
    // one go: the game slows down rather than racing through updates the player never saw.
    explicit updatePacer(int maxCatchUp = 5);

    // Sleeps (never spins) until at least one update is due, and says how many are
    // (1 to maxCatchUp).
    int waitForUpdates();

    // Gives up every update the wall clock has asked for so far, without sleeping: for a
    // stretch the caller runs flat out (a seek), after which play goes on a tick from now
    // instead of catching up.
    void skipToNow();

private:
    long long start;
    long long paced = -1;  // updates the wall clock has asked for so far, less the first
    int maxCatchUp;
};

#endif
