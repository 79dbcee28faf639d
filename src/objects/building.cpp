// A city: drawn intact or as rubble, standing still for the whole game.
#include "objects/building.h"

building::building(int type, double x, double y, BITMAP* sprite, BITMAP* destroyedSprite) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->sprite = sprite;
    this->destroyedSprite = destroyedSprite;
    // The collision box always comes from the intact look, also while rubble is shown.
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
    points = 0;
}

void building::draw(BITMAP* target) {
    BITMAP* look = alive ? sprite : destroyedSprite;
    if (look) draw_sprite(target, look, static_cast<int>(x), static_cast<int>(y));
}

void building::update() {}

void building::destroy() {}

void building::command(int) {}
