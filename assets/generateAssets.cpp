// Build-time tool: paints the game's 24 pictures and synthesises its 5 sounds into a folder,
// named so that their sorted order is their position in the datafile, and writes the icon.
//
// Usage: korvath_assetgen <output folder> <icon file>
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

namespace {

struct pictureEntry {
    const char* name;
    std::function<BITMAP*()> paint;
};

struct soundEntry {
    const char* name;
    std::vector<std::int16_t> (soundSynth::*make)();
};

// The door animation runs through these frames from shut (15) to open (10).
const int doorStages = 6;

// Position in this table is the datafile index the game looks the picture up by.
const std::vector<pictureEntry>& pictures() {
    static const std::vector<pictureEntry> table = {
        {"background", paintBackground},
        {"city_a", [] { return paintCity(0); }},
        {"city_b", [] { return paintCity(1); }},
        {"player_missile", paintPlayerMissile},
        {"emblem", paintEmblem},
        {"enemy_missile_a", [] { return paintEnemyMissile(0); }},
        {"enemy_missile_b", [] { return paintEnemyMissile(1); }},
        {"enemy_missile_c", [] { return paintEnemyMissile(2); }},
        {"moam", paintMoam},
        {"launch_base", paintLaunchBase},
        {"silo_door_open", [] { return paintSiloDoor(5, doorStages); }},
        {"turret", paintTurret},
        {"city_a_rubble", [] { return paintRubble(0); }},
        {"city_b_rubble", [] { return paintRubble(1); }},
        {"launch_base_wrecked", paintWreckedBase},
        {"silo_door_shut", [] { return paintSiloDoor(0, doorStages); }},
        {"silo_door_1", [] { return paintSiloDoor(1, doorStages); }},
        {"silo_door_2", [] { return paintSiloDoor(2, doorStages); }},
        {"silo_door_3", [] { return paintSiloDoor(3, doorStages); }},
        {"silo_door_4", [] { return paintSiloDoor(4, doorStages); }},
        {"blast", paintBlast},
        {"smoke", paintSmoke},
        {"target_cursor", paintTargetCursor},
        {"pointer", paintPointer},
    };
    return table;
}

// Sounds follow the pictures in the datafile, in this order.
const std::vector<soundEntry>& sounds() {
    static const std::vector<soundEntry> table = {
        {"launch", &soundSynth::launch},
        {"heavy_explosion", &soundSynth::heavyExplosion},
        {"missile_burst", &soundSynth::missileBurst},
        {"bonus_chime", &soundSynth::bonusChime},
        {"click", &soundSynth::buttonClick},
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <icon file>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "korvath_assetgen: cannot start Allegro: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);

    bool ok = true;
    int index = 0;
    for (const pictureEntry& p : pictures())
        ok = savePicture(p.paint(), fileName(folder, index++, p.name, ".bmp")) && ok;
    soundSynth synth;
    for (const soundEntry& s : sounds()) {
        std::string path = fileName(folder, index++, s.name, ".wav");
        if (!writeWave(path, (synth.*s.make)(), soundSynth::rate)) {
            std::fprintf(stderr, "korvath_assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    ok = savePicture(paintIcon(), argv[2]) && ok;
    return ok ? 0 : 1;
}
