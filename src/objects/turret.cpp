// A launch base's gun: follows the mouse every update and is hidden while destroyed.
#include "objects/turret.h"

#include "objects/rotatedSprite.h"

turret::turret(int type, double x, double y, int angle, BITMAP* sprite) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->angle = angle;
    this->sprite = sprite;
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
    points = 0;
}

void turret::draw(BITMAP* target) {
    if (!alive || !sprite) return;
    drawRotatedSprite(target, sprite, static_cast<int>(x), static_cast<int>(y), angle);
}

void turret::update() {
    // Aimed from the top-left corner, and also while destroyed, so a repaired gun
    // already points at the mouse when it reappears.
    angle = angleTo(x, y, static_cast<double>(mouse_x), static_cast<double>(mouse_y));
}

void turret::destroy() {}

void turret::command(int) {}
