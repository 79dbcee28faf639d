// Makes the fuzz targets' seed inputs that the project's own classes write: a settings file
// and a score table as the launcher saves them, the pictures and sounds of a tiny datafile
// for Allegro's dat to pack, LZSS streams cut from a datafile dat packed whole, and the lab's
// files joined into the targets' one-input form.
//   seedMaker launcher OUT          OUT/settings/, OUT/scoreTable/
//   seedMaker pieces DIR            24 pictures p00.bmp.. and 5 sounds s0.wav.. for dat
//   seedMaker lzss FILE PACKED KEEP an LZSS seed: the first KEEP bytes of PACKED's stream
//   seedMaker join FILE NAME=PATH.. the files as parts of one input
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzScratch.h"
#include "launcherSettings.h"
#include "scoreTable.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fuzzScratch::fault("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void launcherFiles(const std::string& out) {
    fuzzScratch::folder(out + "/settings");
    launcherSettings settings(out + "/settings/gamehost.cfg");
    settings.load();
    gameOption table[] = {{"Particles", "Particles", "10|20|400|2000", 2},
                          {"Volume", "Volume", "OFF|LOW|MID|HIGH", 3},
                          {nullptr, nullptr, nullptr, 0}};
    settings.remember("korvath", table);
    settings.setScale(2);
    settings.setFullScreen(true);
    settings.setMuted(true);
    settings.setSawHowTo();
    settings.setPlayerName("Ada Lovelace");
    if (!settings.save()) fuzzScratch::fault(settings.error);

    fuzzScratch::folder(out + "/scoreTable");
    scoreTable scores(out + "/scoreTable/scores.txt");
    scores.load();
    const char* names[] = {"Ada", "Grace", "Linus", "Ada", "Margaret"};
    for (int i = 0; i < 5; ++i) scores.insert(15000 - i * 2500 + (i == 3 ? 2500 : 0), names[i], 1700000000 + i * 86400);
    if (!scores.save(1700500000)) fuzzScratch::fault(scores.error);
}

// The smallest pictures and sounds dat grabs: 2x2 pictures, sounds of eight samples.
void pieces(const std::string& dir) {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) fuzzScratch::fault("install_allegro failed");
    set_color_depth(24);
    for (int i = 0; i < 24; ++i) {
        BITMAP* b = create_bitmap_ex(24, 2, 2);
        clear_to_color(b, makecol24(i * 10, 255 - i * 10, i & 1 ? 255 : 0));
        putpixel(b, 1, 1, makecol24(255, 0, 255));
        char name[16];
        std::snprintf(name, sizeof name, "/p%02d.bmp", i);
        if (save_bmp((dir + name).c_str(), b, nullptr) != 0) fuzzScratch::fault("cannot save a picture");
        destroy_bitmap(b);
    }
    for (int i = 0; i < 5; ++i) {
        const int rate = 11025, samples = 8;
        auto le = [](std::string& s, unsigned v, int bytes) {
            for (int k = 0; k < bytes; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
        };
        std::string wav = "RIFF";
        le(wav, 36 + samples, 4);
        wav += "WAVEfmt ";
        le(wav, 16, 4);
        le(wav, 1, 2);  // PCM
        le(wav, 1, 2);  // mono
        le(wav, rate, 4);
        le(wav, rate, 4);
        le(wav, 1, 2);
        le(wav, 8, 2);
        wav += "data";
        le(wav, samples, 4);
        for (int k = 0; k < samples; ++k) wav += static_cast<char>(128 + (k & 1 ? 40 : -40) + i);
        fuzzScratch::write(dir + "/s" + std::to_string(i) + ".wav", wav);
    }
}

// A packed datafile is its magic, then one LZSS stream: the seed asks for as much as the
// unpacker will give (the two first bytes, times 16).
void lzss(const std::string& file, const std::string& packed, std::size_t keep) {
    std::string bytes = readAll(packed);
    if (bytes.size() < 4 || bytes.compare(0, 4, "slh!") != 0) fuzzScratch::fault(packed + " is not packed whole");
    fuzzScratch::write(file, std::string("\xff\xff", 2) + bytes.substr(4, keep));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "launcher") {
        launcherFiles(args[1]);
    } else if (args.size() == 2 && args[0] == "pieces") {
        pieces(args[1]);
    } else if (args.size() == 4 && args[0] == "lzss") {
        lzss(args[1], args[2], std::strtoul(args[3].c_str(), nullptr, 10));
    } else if (args.size() >= 3 && args[0] == "join") {
        std::vector<std::pair<std::string, std::string>> parts;
        for (std::size_t i = 2; i < args.size(); ++i) {
            std::size_t eq = args[i].find('=');
            if (eq == std::string::npos) fuzzScratch::fault("not NAME=PATH: " + args[i]);
            parts.emplace_back(args[i].substr(0, eq), readAll(args[i].substr(eq + 1)));
        }
        fuzzScratch::write(args[1], fuzzScratch::join(parts));
    } else {
        std::fprintf(stderr, "usage: seedMaker launcher OUT | pieces DIR | lzss FILE PACKED KEEP | join FILE NAME=PATH...\n");
        return 2;
    }
    return 0;
}
