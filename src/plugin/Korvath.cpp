// The IGame implementation: texts, the option table, and the frame dispatch into the world.
#include "plugin/Korvath.h"

#include <cstdio>

#include "play/timer.h"
#include "world/gameWorld.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

gameOption optionTable[4] = {
    {"Particles", "Particles", "10|20|30|50|80|120|200|400|600|1000|2000", 10},  // 2000
    {"Volume", "Volume", "OFF|LOW|MID|HIGH", 2},                                 // MID
    {"Bonus", "Bonus", "500|1000|1500|2000|2500|3000", 2},                       // 1500
    {nullptr, nullptr, nullptr, 0},
};

namespace {

const int particleValues[] = {10, 20, 30, 50, 80, 120, 200, 400, 600, 1000, 2000};
const int volumeValues[] = {0, 60, 180, 255};
const int bonusValues[] = {500, 1000, 1500, 2000, 2500, 3000};

// The choice each option starts with; a host may write any index into the table, and
// one outside the list means this default.
const int defaultParticles = 10, defaultVolume = 2, defaultBonus = 2;

template <int N>
int choiceValue(const int (&values)[N], int index, int defaultIndex) {
    return values[(index >= 0 && index < N) ? index : defaultIndex];
}

}  // namespace

Korvath::Korvath() : world(nullptr) {
    problem = gameWorld::resourceProblem();
    if (problem.empty()) world = new gameWorld();
}

Korvath::~Korvath() {
    delete world;
}

const char* Korvath::GetName() { return "Korvath"; }

const char* Korvath::GetAuthor() { return "The Korvath team"; }

const char* Korvath::GetDescription() {
    return "Defend fourteen cities from falling missiles with two turrets and a flash bomb.\n"
           "Differences include:\n"
           "1: Missle speed and explosion size adjustments\n"
           "2: Roviza de Dev Evadavu (Something like a flash bomb)\n"
           "3: Repairable cities\n"
           "All purchaseable with bonus points.";
}

const char* Korvath::GetVersion() { return "1.0"; }

const char* Korvath::GetIconFile() { return "korvath.bmp"; }

bool Korvath::Start() {
    if (!IGame::Start()) return false;
    if (!world) {
        // allegro_error is a fixed-size buffer; the reason is printed as text, never as a format.
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", problem.c_str());
        return false;
    }
    particleLimit = static_cast<unsigned>(choiceValue(particleValues, optionTable[0].current, defaultParticles));
    effectsFull = false;
    soundVolume = choiceValue(volumeValues, optionTable[1].current, defaultVolume);
    int bonus = choiceValue(bonusValues, optionTable[2].current, defaultBonus);
    world->bonusStep = bonus;
    world->nextBonusScore = bonus;
    return true;
}

void Korvath::End() { IGame::End(); }

void Korvath::Draw(BITMAP* target) {
    if (!world) {
        // Nothing to show but the reason the game cannot run.
        clear_to_color(target, makecol(0, 0, 0));
        textout_centre_ex(target, font, problem.c_str(), 320, 236, makecol(255, 255, 255), -1);
        return;
    }
    world->drawPlayScreen(target);
    if (world->baseMode) world->drawShop(target);
    if (!world->paused) draw_sprite(target, world->cursor, mouse_x, mouse_y);
}

bool Korvath::Update() {
    // A finished game stays finished, even if the host resumes it.
    if (!world || world->gameOver) return true;
    poll_mouse();
    if (!world->paused) {
        if (world->baseMode)
            world->updateBaseMode();
        else
            world->playUpdate();
    }
    return world->gameOver;
}

int Korvath::GetScore() { return world ? world->score : 0; }

int Korvath::HostQueryA() { return 0; }

void Korvath::Pause() {
    if (!world) return;
    world->paused = true;
    world->gameClock->setStopped(true);
}

void Korvath::Resume() {
    if (!world || world->gameOver) return;
    // Restarts the tick whatever screen is open, the shop included.
    world->paused = false;
    world->gameClock->setStopped(false);
}

int Korvath::HostQueryB() { return 0; }

int Korvath::HostQueryC() { return 0; }

gameOption* Korvath::GetOptions() { return optionTable; }
