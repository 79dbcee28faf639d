// An enemy missile falling toward the ground, worth points when shot down.
#include "objects/enemyMissle.h"

#include "objects/rotatedSprite.h"

enemyMissle::enemyMissle(int type, double x, double y, double targetX, double targetY,
                         int angle, double topSpeed, double acceleration, BITMAP* sprite) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->targetX = targetX;
    this->targetY = targetY;
    this->topSpeed = topSpeed;
    this->acceleration = acceleration;
    this->angle = angle;
    this->sprite = sprite;
    points = 15;
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
}

void enemyMissle::draw(BITMAP* target) {
    if (!alive || !sprite) return;
    drawRotatedSprite(target, sprite, static_cast<int>(x), static_cast<int>(y), angle);
}

void enemyMissle::update() {
    // The angle stays as launched; only the position follows the target.
    if (!stepToward(x, y, targetX, targetY, speed)) alive = false;
    // Tested before adding, so the speed settles up to one step above topSpeed.
    if (topSpeed > speed) speed = speed + acceleration;
}

void enemyMissle::destroy() {}

void enemyMissle::command(int) {}
