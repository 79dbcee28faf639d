// A launch base: drawn intact or wrecked under its turret.
#include "objects/missleBase.h"

missleBase::missleBase(int type, double x, double y, BITMAP* sprite, BITMAP* destroyedSprite) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->sprite = sprite;
    this->destroyedSprite = destroyedSprite;
    // The collision box always comes from the intact look, also while the wreck is shown.
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
    points = 0;
}

void missleBase::draw(BITMAP* target) {
    BITMAP* look = alive ? sprite : destroyedSprite;
    if (look) draw_sprite(target, look, static_cast<int>(x), static_cast<int>(y));
}

void missleBase::update() {}

void missleBase::destroy() {}

void missleBase::command(int) {}
