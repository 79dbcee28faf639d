// How far the launcher's pointer goes in one update when keys, a d-pad or a stick push it:
// slowly at first and faster while a key is held (across the 640 pixels of the sky in well
// under a second at full speed), by how far a stick is pushed, finely while fine aim is held.
#ifndef GAMEHOST_POINTERMOTION_H
#define GAMEHOST_POINTERMOTION_H

class pointerMotion {
public:
    // Game pixels an update: where a held key starts, how much it gains each update, where
    // it stops gaining, and the fine aim's pace whatever pushes.
    static constexpr double startSpeed = 1.0;
    static constexpr double gain = 0.75;
    static constexpr double topSpeed = 24.0;
    static constexpr double fineSpeed = 0.5;
    // A stick's axis, as Allegro reports it (-128 to 128), moves nothing this close to the
    // middle: a pad at rest never reads exactly 0.
    static constexpr int deadZone = 32;

    // A stick axis as a push from -1 to 1: 0 inside the dead zone, then growing to 1 at the end.
    static double stickPush(int position);

    // One update pushed by keys toward (keyX, keyY) (each -1, 0 or 1) and by a stick by
    // (stickX, stickY) (each -1 to 1); the step, in game pixels, lands in stepX / stepY. A key
    // let go (both 0) starts slowly again next time.
    void step(int keyX, int keyY, double stickX, double stickY, bool fine, double& stepX, double& stepY);

private:
    int held = 0;  // updates the keys have pushed without a break
};

#endif
