// The whole state of one game and every operation on it: construction and teardown,
// pictures and sounds, the object factory, the play and shop updates, waves, and drawing.
#ifndef KORVATH_GAMEWORLD_H
#define KORVATH_GAMEWORLD_H

#include <allegro.h>

#include <list>
#include <map>
#include <string>
#include <vector>

class object;
class timer;
class window;

// Where the game's pictures and sounds live, relative to the host's working directory.
extern const char* const datafilePath;

class gameWorld {
public:
    gameWorld();
    ~gameWorld();
    gameWorld(const gameWorld&) = delete;
    gameWorld& operator=(const gameWorld&) = delete;

    // Why the datafile or the screen cannot serve the game, or an empty text when they can.
    static std::string resourceProblem();

    // --- world record ---
    void addNoScoreType(int type);

    // --- resources ---
    void loadBitmaps();
    void loadSamples();
    BITMAP* getBitmap(int index) const;
    SAMPLE* getSample(int index) const;
    void playSound(int index, int frequency);
    void releaseBitmaps();
    void releaseSamples();
    // A sound of our own with the same format and every byte of the source's data.
    static SAMPLE* copySample(const SAMPLE* source);

    // --- object factory ---
    object* createObject(int type, double x, double y, int angle, double topSpeed, double accel,
                         int param1, int param2);

    // --- play-mode update ---
    void playUpdate();
    void sampleMouse();
    void collideFirst(object* hitter, std::vector<object*>& list, bool keepHitter, bool disarmVictim);
    void creditPoints(int hitterType, int points);
    void rollScore();

    // --- waves and phases ---
    void startPhase(int seconds);
    bool phaseEnded() const;
    void endPhase();
    void updateIntro();
    void updateTally();
    void runLauncher();
    void launchEnemy(double startX, double targetX, double startY);
    void checkBonusMoney();
    void checkCitiesLeft();

    // --- screens ---
    void drawPlayScreen(BITMAP* target);
    void updateBaseMode();
    void drawShop(BITMAP* target);

    std::list<int> noScoreTypes;
    int pendingPoints;
    int score;
    int leftMissiles;
    int rightMissiles;
    int leftCapacity;
    int rightCapacity;
    int wave;
    int citiesSaved;
    int missilesRetained;
    bool citiesBonusPaid;
    bool missilesBonusPaid;
    // The tally's money and city check has run (it must run once even if its second is skipped).
    bool citiesChecked = false;
    int nextBonusScore = 0;
    int bonusStep = 0;
    bool lowAimWarning;
    bool paused;
    bool waveIntro;
    bool waveCleared;
    bool gameOver;
    double playerAccel;
    double playerTopSpeed;
    double playerBlastRadius;
    int money;
    int moamCount;
    int launchDelay;
    int launchTimer;
    int enemiesToLaunch;
    int enemiesPerWave;
    double enemyAccel;
    double enemyTopSpeed;
    double enemyBlastRadius;
    std::vector<object*> cities;
    std::vector<object*> missleBases;
    std::vector<object*> turrets;
    std::vector<object*> enemyMissles;
    std::vector<object*> playerMissles;
    std::vector<object*> effects;
    object* moamBaseObj = nullptr;
    object* moamObj = nullptr;
    object* leftBaseBlock = nullptr;
    object* rightBaseBlock = nullptr;
    std::map<int, BITMAP*> bitmaps;
    BITMAP* background = nullptr;
    BITMAP* cursor = nullptr;
    std::map<int, SAMPLE*> samples;
    timer* gameClock = nullptr;
    timer* phaseClock = nullptr;
    std::vector<window*> shopWindows;
    window* shopButton = nullptr;
    window* baseButton = nullptr;
    window* launchButton = nullptr;
    bool repairMode;
    bool baseMode;
    bool rightHeld;
    bool leftHeld;
    bool middleHeld;
    bool rightClicked;
    bool leftClicked;
    bool middleClicked;

private:
    void build();
    void tearDown();
    void toggleSiloDoor();
    void updateMoam();
    void nextWave();
    void clearAll();
};

#endif
