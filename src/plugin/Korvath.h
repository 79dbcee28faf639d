// The game as the host sees it: the IGame implementation that owns one gameWorld.
#ifndef KORVATH_KORVATH_H
#define KORVATH_KORVATH_H

#include <string>

#include "IGame.h"

class gameWorld;

// The host reads and writes this table through GetOptions; Start reads the choices.
extern gameOption optionTable[4];

class Korvath : public IGame {
public:
    Korvath();
    ~Korvath() override;

    const char* GetName() override;
    const char* GetAuthor() override;
    const char* GetDescription() override;
    const char* GetVersion() override;
    const char* GetIconFile() override;
    bool Start() override;
    void End() override;
    void Draw(BITMAP* target) override;
    bool Update() override;
    int GetScore() override;
    int HostQueryA() override;
    void Pause() override;
    void Resume() override;
    int HostQueryB() override;
    int HostQueryC() override;
    gameOption* GetOptions() override;

    // The game state; null only when the datafile or the screen cannot serve the game,
    // in which case `problem` says why and the game refuses to start.
    gameWorld* world;
    std::string problem;
};

#endif
