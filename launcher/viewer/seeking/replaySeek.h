// A seek through a replay in progress: where it goes, where it started, and how much of it a
// shown frame may take. The game runs on without drawing in slices between shown frames, so
// the window keeps drawing and Esc, P and another seek are taken at once.
#ifndef GAMEHOST_REPLAYSEEK_H
#define GAMEHOST_REPLAYSEEK_H

#include <time.h>

class replaySeek {
public:
    // The wall time one slice may run the game for: what is left of a 60 Hz frame goes to
    // drawing it.
    static constexpr long sliceNanoseconds = 14 * 1000 * 1000;

    // Seeks to `target` from `reached`; a seek back runs from the game's first update, so
    // its progress counts from 0. Replaces any seek in progress.
    void to(long long target, long long reached);
    void cancel() { going = false; }
    bool active() const { return going; }
    long long target() const { return goal; }
    // How much of the running is done, 0 to 1, at update `reached`.
    double done(long long reached) const;

    // A slice begins; sliceGoesOn(reached) then says whether to run one more update in it:
    // the target is not reached and the slice's time is not up.
    void sliceBegins();
    bool sliceGoesOn(long long reached);

private:
    bool going = false;
    long long goal = 0;
    long long from = 0;
    timespec began{};
    int sinceLook = 0;
};

#endif
