// Builds a complete game (clocks, pictures, sounds, the standing objects and the windows)
// and takes it all down again.
#include "world/gameWorld.h"

#include "objects/object.h"
#include "support/objectPool.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "screens/window.h"
#include "support/gameRandom.h"
#include "datafile/datafileIndex.h"

gameWorld::gameWorld() {
    // The particle and blast pools keep their memory while a world lives, and give it back
    // once the last world is torn down (a host may run one game and then nothing for hours).
    objectPool::hold();
    // Memory can run out anywhere in here. The failure goes on to the host, but first
    // everything built so far is released and the game-time tick removed: a host that
    // unloads the plug-in after the failure would otherwise have the tick call into
    // unloaded code.
    try {
        build();
    } catch (...) {
        tearDown();
        throw;
    }
}

void gameWorld::build() {
    pendingPoints = 0;
    gameClock = new timer();
    startPhase(7);  // the first wave's "READY!"/"GO!" intro

    paused = false;
    waveCleared = false;
    gameOver = false;
    waveIntro = true;
    rightHeld = leftHeld = middleHeld = false;
    rightClicked = leftClicked = middleClicked = false;
    lowAimWarning = false;
    citiesSaved = missilesRetained = 0;
    citiesBonusPaid = missilesBonusPaid = false;
    score = 0;

    // Hits by these kinds earn nothing: only player missiles, player blasts and the MOAM score.
    for (int t : {typeBuilding, typeMissleBase, typeMoamBase, typeEnemyMissle, typeTurret, typeEnemyBlast})
        addNoScoreType(t);

    baseMode = false;
    loadBitmaps();
    loadSamples();
    background = getBitmap(picture::background);

    // Room for every standing object first, so that no append can fail with a new object
    // in hand that nothing owns yet.
    missleBases.reserve(2);
    turrets.reserve(2);
    cities.reserve(14);
    shopWindows.reserve(8);
    missleBases.push_back(createObject(typeMissleBase, -1, 365, 0, 0, 0, 0, 0));
    missleBases.push_back(createObject(typeMissleBase, 594, 365, 0, 0, 0, 0, 0));
    turrets.push_back(createObject(typeTurret, 13, 360, 0, 0, 0, 0, 0));
    turrets.push_back(createObject(typeTurret, 608, 360, 0, 0, 0, 0, 0));
    moamBaseObj = createObject(typeMoamBase, 297, 427, 0, 0, 0, 0, 0);
    // Invisible blocks under the launch bases that stop missiles there.
    leftBaseBlock = createObject(typeBuilding, -1, 413, 0, 0, 0, 0, 0);
    rightBaseBlock = createObject(typeBuilding, 594, 413, 0, 0, 0, 0, 0);
    for (object* block : {leftBaseBlock, rightBaseBlock}) {
        block->width = 48;
        block->height = 32;
    }

    cursor = getBitmap(picture::targetCursor);

    // The factory alternates the cities' looks by the size of the list, so they are
    // made strictly left to right.
    for (int x = 45; x <= 268; x += 32) cities.push_back(createObject(typeBuilding, x, 430, 0, 0, 0, 0, 0));
    for (int x = 372; x <= 595; x += 32) cities.push_back(createObject(typeBuilding, x, 430, 0, 0, 0, 0, 0));

    leftCapacity = leftMissiles = rightCapacity = rightMissiles = 20;
    playerAccel = 0.07;
    playerTopSpeed = 10.0;
    wave = 1;
    playerBlastRadius = 25.0;
    money = 0;
    moamCount = 0;
    enemiesToLaunch = enemiesPerWave = 10;
    launchDelay = gameRandom::next() % 450;
    launchTimer = 0;
    enemyAccel = 0.2;
    enemyTopSpeed = 0.4;
    enemyBlastRadius = 15.0;

    int blue = makecol(0, 0, 255);
    shopButton = new window(0, 100, 462, 40, 15, blue, nullptr, "Shop");
    baseButton = new window(0, 280, 462, 80, 15, blue, nullptr, "Open Base");
    launchButton = new window(0, 365, 462, 50, 15, makecol(255, 0, 0), nullptr, "LAUNCH");
    struct shopWindowSpec {
        double x, y, w, h;
        int colour;
        const char* label;
    };
    const shopWindowSpec shop[] = {
        {120, 50, 400, 350, makecol(0, 0, 0), "nothing"},  // backdrop panel
        {290, 375, 60, 20, blue, "Resume"},
        {440, 100, 60, 15, blue, "Add"},  // acceleration
        {440, 120, 60, 15, blue, "Add"},  // explosion radius
        {440, 160, 60, 15, blue, "Buy"},  // left capacity
        {440, 180, 60, 15, blue, "Buy"},  // right capacity
        {440, 200, 60, 15, blue, "Fix"},  // repair mode
        {440, 240, 60, 15, blue, "Buy"},  // MOAM
    };
    for (const shopWindowSpec& s : shop)
        shopWindows.push_back(new window(static_cast<int>(shopWindows.size()), s.x, s.y, s.w, s.h,
                                         s.colour, nullptr, s.label));
    repairMode = false;
}

gameWorld::~gameWorld() { tearDown(); }

void gameWorld::tearDown() {
    // The tick must be gone before the library that holds its code can be unloaded.
    if (gameClock) gameClock->setStopped(true);
    releaseBitmaps();
    releaseSamples();
    clearAll();
    objectPool::letGo();
}

void gameWorld::clearAll() {
    for (window* w : shopWindows) delete w;
    shopWindows.clear();
    delete shopButton;
    delete baseButton;
    delete launchButton;
    for (std::vector<object*>* list : {&effects, &playerMissles, &enemyMissles, &turrets, &missleBases, &cities}) {
        for (object* o : *list) delete o;
        list->clear();
    }
    delete moamObj;
    delete moamBaseObj;
    delete leftBaseBlock;
    delete rightBaseBlock;
    delete phaseClock;
    delete gameClock;
    moamObj = moamBaseObj = leftBaseBlock = rightBaseBlock = nullptr;
    shopButton = baseButton = launchButton = nullptr;
    phaseClock = gameClock = nullptr;
}

void gameWorld::addNoScoreType(int type) {
    noScoreTypes.push_back(type);
}
