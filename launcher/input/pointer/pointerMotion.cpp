// How far the launcher's pointer goes in one update when keys, a d-pad or a stick push it.
#include "pointerMotion.h"

#include <algorithm>
#include <cmath>

double pointerMotion::stickPush(int position) {
    int away = std::abs(position);
    if (away <= deadZone) return 0.0;
    double push = std::min(1.0, static_cast<double>(away - deadZone) / (128 - deadZone));
    return position < 0 ? -push : push;
}

void pointerMotion::step(int keyX, int keyY, double stickX, double stickY, bool fine, double& stepX, double& stepY) {
    stepX = stepY = 0.0;
    if (keyX || keyY) {
        double speed = fine ? fineSpeed : std::min(topSpeed, startSpeed + gain * held);
        ++held;
        stepX += keyX * speed;
        stepY += keyY * speed;
    } else {
        held = 0;
    }
    // A stick's pace follows the square of its push: half way is a quarter of the speed, so
    // a small push aims and a full one crosses the sky.
    auto paced = [fine](double push) {
        if (push == 0.0) return 0.0;
        return fine ? (push < 0 ? -fineSpeed : fineSpeed) : topSpeed * push * std::fabs(push);
    };
    stepX += paced(stickX);
    stepY += paced(stickY);
}
