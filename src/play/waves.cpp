// The flow of a game: the intro, the enemy launcher, the wave-cleared tally with its
// bonuses, the next (harder) wave, bonus money and the end of the game.
#include <cstdlib>

#include "objects/object.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"
#include "world/gameWorld.h"

void gameWorld::startPhase(int seconds) {
    phaseClock = new timer(seconds);
}

bool gameWorld::phaseEnded() const {
    return phaseClock->expired();
}

void gameWorld::endPhase() {
    delete phaseClock;
    phaseClock = nullptr;
}

void gameWorld::updateIntro() {
    if (phaseEnded()) {
        waveIntro = false;
        endPhase();
    }
}

void gameWorld::updateTally() {
    // Counted on the first tally update; when both come out 0 they are counted again.
    if (citiesSaved == 0 && missilesRetained == 0) {
        citiesSaved = 0;
        for (object* city : cities)
            if (city->alive) ++citiesSaved;
        missilesRetained = leftMissiles + rightMissiles;
    }
    // Clock seconds can arrive several at once (a stalled process, a slow machine), so each
    // step runs once its second has been reached, in order, and none is ever skipped.
    const int second = phaseClock->elapsed();
    if (second >= 2 && !citiesBonusPaid) {
        score += citiesSaved * 100;
        citiesBonusPaid = true;
    }
    if (second >= 5 && !missilesBonusPaid) {
        score += missilesRetained * 15;
        missilesBonusPaid = true;
    }
    // Throughout second 6 money is paid one unit an update; a later second that finds the
    // check not yet made makes it once.
    if (second == 6 || (second > 6 && !citiesChecked)) {
        citiesChecked = true;
        checkBonusMoney();
        checkCitiesLeft();
        if (gameOver) return;
    }
    if (phaseEnded()) nextWave();
}

void gameWorld::nextWave() {
    waveCleared = false;
    citiesBonusPaid = false;
    missilesBonusPaid = false;
    citiesChecked = false;
    endPhase();
    enemiesPerWave += 2;
    enemiesToLaunch = enemiesPerWave;
    launchDelay = gameRandom::next() % 450;
    launchTimer = 0;
    enemyAccel += 0.05;
    enemyTopSpeed += 0.05;
    wave += 1;
    // A destroyed launch base gets nothing until the shop repairs it.
    if (missleBases[0]->alive) leftMissiles = leftCapacity;
    if (missleBases[1]->alive) rightMissiles = rightCapacity;
    citiesSaved = 0;
    missilesRetained = 0;
}

void gameWorld::runLauncher() {
    if (enemiesToLaunch > 0) {
        if (launchTimer < launchDelay) {
            launchTimer += 1;
            return;
        }
        int targetX = gameRandom::next() % 640;
        int startX = gameRandom::next() % 640;
        launchEnemy(startX, targetX, -15.0);
        enemiesToLaunch -= 1;
        launchTimer = 0;
        launchDelay = gameRandom::next() % 450;
        return;
    }
    // Enemy missiles still in the air do not hold the tally back: they wait where they
    // are and fly on in the next wave.
    if (effects.empty() && playerMissles.empty()) {
        startPhase(13);
        waveCleared = true;
        lowAimWarning = false;
    }
}

void gameWorld::launchEnemy(double startX, double targetX, double startY) {
    enemyMissles.push_back(createObject(typeEnemyMissle, startX, startY, angleTo(startX, startY, targetX, 480.0),
                                        enemyTopSpeed, enemyAccel, static_cast<int>(targetX), 480));
}

void gameWorld::checkBonusMoney() {
    if (score >= nextBonusScore) {
        money += 1;
        nextBonusScore += bonusStep;
        playSound(sound::bonusMoney, 1000);
    }
}

void gameWorld::checkCitiesLeft() {
    int destroyed = 0;
    for (object* city : cities)
        if (!city->alive) ++destroyed;
    if (destroyed != static_cast<int>(cities.size())) return;
    if (money == 0) {
        paused = true;
        gameOver = true;
        gameClock->setStopped(true);
        waveCleared = false;
        return;
    }
    object* city = cities[gameRandom::next() % cities.size()];
    city->alive = true;
    city->collidable = true;
    money -= 1;
}
