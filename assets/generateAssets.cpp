// Build-time tool: paints the game's 24 pictures and synthesises its 5 sounds into a folder,
// named so that their sorted order is their position in the datafile, and writes the icon;
// given a third folder, also the icon drawn at each size desktops show (korvath-SIZE.bmp).
//
// Usage: korvath_assetgen <output folder> <icon file> [<desktop icon folder>]
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backdrop.h"
#include "soundSynth.h"
#include "sprites.h"
#include "structures.h"
#include "waveFile.h"
#include "datafile/datafileIndex.h"

namespace {

struct pictureEntry {
    int index;
    const char* name;
    std::function<BITMAP*()> paint;
};

struct soundEntry {
    int index;
    const char* name;
    std::vector<std::int16_t> (soundSynth::*make)();
};

// The door animation runs through these frames from shut (picture::siloDoorShut) to open
// (picture::siloDoorOpen).
const int doorStages = 6;

// Every picture with the datafile index the game looks it up by (in that order, to read
// alongside the list of indices).
const std::vector<pictureEntry>& pictures() {
    static const std::vector<pictureEntry> table = {
        {picture::background, "background", paintBackground},
        {picture::cityA, "city_a", [] { return paintCity(0); }},
        {picture::cityB, "city_b", [] { return paintCity(1); }},
        {picture::playerMissile, "player_missile", paintPlayerMissile},
        {picture::emblem, "emblem", paintEmblem},
        {picture::enemyMissileA, "enemy_missile_a", [] { return paintEnemyMissile(0); }},
        {picture::enemyMissileB, "enemy_missile_b", [] { return paintEnemyMissile(1); }},
        {picture::enemyMissileC, "enemy_missile_c", [] { return paintEnemyMissile(2); }},
        {picture::moam, "moam", paintMoam},
        {picture::launchBase, "launch_base", paintLaunchBase},
        {picture::siloDoorOpen, "silo_door_open", [] { return paintSiloDoor(5, doorStages); }},
        {picture::turret, "turret", paintTurret},
        {picture::cityARubble, "city_a_rubble", [] { return paintRubble(0); }},
        {picture::cityBRubble, "city_b_rubble", [] { return paintRubble(1); }},
        {picture::launchBaseWrecked, "launch_base_wrecked", paintWreckedBase},
        {picture::siloDoorShut, "silo_door_shut", [] { return paintSiloDoor(0, doorStages); }},
        {picture::siloDoor1, "silo_door_1", [] { return paintSiloDoor(1, doorStages); }},
        {picture::siloDoor2, "silo_door_2", [] { return paintSiloDoor(2, doorStages); }},
        {picture::siloDoor3, "silo_door_3", [] { return paintSiloDoor(3, doorStages); }},
        {picture::siloDoor4, "silo_door_4", [] { return paintSiloDoor(4, doorStages); }},
        {picture::blast, "blast", paintBlast},
        {picture::smoke, "smoke", paintSmoke},
        {picture::targetCursor, "target_cursor", paintTargetCursor},
        {picture::pointer, "pointer", paintPointer},
    };
    return table;
}

// Every sound with its datafile index; the sounds follow the pictures.
const std::vector<soundEntry>& sounds() {
    static const std::vector<soundEntry> table = {
        {sound::launch, "launch", &soundSynth::launch},
        {sound::heavyBlast, "heavy_explosion", &soundSynth::heavyExplosion},
        {sound::missileBurst, "missile_burst", &soundSynth::missileBurst},
        {sound::bonusMoney, "bonus_chime", &soundSynth::bonusChime},
        {sound::button, "click", &soundSynth::buttonClick},
    };
    return table;
}

// "07_enemy_missile_c.bmp": the two-digit prefix fixes the order the packer adds them in.
std::string fileName(const std::string& folder, int index, const char* name, const char* extension) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", index);
    return folder + "/" + prefix + name + extension;
}

bool savePicture(BITMAP* bmp, const std::string& path) {
    bool saved = bmp && save_bitmap(path.c_str(), bmp, nullptr) == 0;
    if (bmp) destroy_bitmap(bmp);
    if (!saved) std::fprintf(stderr, "korvath_assetgen: cannot write %s\n", path.c_str());
    return saved;
}

// The packer lays the files out in name order, so the datafile holds exactly what the game
// looks up only if each index from 0 to the last sound's has one entry.
bool coversEveryIndex() {
    std::vector<int> entries(picture::count + sound::count, 0);
    auto count = [&entries](int index, const char* name) {
        if (index < 0 || index >= static_cast<int>(entries.size())) {
            std::fprintf(stderr, "korvath_assetgen: %s has no place in the datafile (index %d)\n", name, index);
            return false;
        }
        ++entries[static_cast<std::size_t>(index)];
        return true;
    };
    bool ok = true;
    for (const pictureEntry& p : pictures()) ok = count(p.index, p.name) && ok;
    for (const soundEntry& s : sounds()) ok = count(s.index, s.name) && ok;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] != 1) {
            std::fprintf(stderr, "korvath_assetgen: datafile index %zu has %d entries\n", i, entries[i]);
            ok = false;
        }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <output folder> <icon file> [<desktop icon folder>]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "korvath_assetgen: cannot start Allegro: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);

    if (!coversEveryIndex()) return 1;
    bool ok = true;
    for (const pictureEntry& p : pictures())
        ok = savePicture(p.paint(), fileName(folder, p.index, p.name, ".bmp")) && ok;
    soundSynth synth;
    for (const soundEntry& s : sounds()) {
        std::string path = fileName(folder, s.index, s.name, ".wav");
        if (!writeWave(path, (synth.*s.make)(), soundSynth::rate)) {
            std::fprintf(stderr, "korvath_assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    ok = savePicture(paintIcon(32), argv[2]) && ok;
    if (argc == 4)
        for (int size : {32, 48, 64, 128, 256})
            ok = savePicture(paintIcon(size, true), std::string(argv[3]) + "/korvath-" + std::to_string(size) + ".bmp") && ok;
    return ok ? 0 : 1;
}
