// A stand-in game for the launcher's tests: it appends a line to the file named by PROBE_LOG
// for each thing the launcher does to it, and can be told to refuse Start (PROBE_FAIL_START,
// the reason to give), to be over after a number of updates (PROBE_OVER_AFTER) or to take
// another name (PROBE_NAME, so that tests running side by side find their own window), or to
// play a sound of its own (PROBE_SOUND=EVERY:VOL:PAN:FREQ: every EVERY updates, at update
// EVERY/2, 2400 samples at 48 kHz, 16 bits, mono, noted in the log as it starts), or to
// misbehave: PROBE_THROW=CALL:KIND throws from GetPlugin, GetName, GetOptions, Start, Update
// or Draw, an int (KIND int) or a std::runtime_error (KIND std).
#include <allegro.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "IGame.h"

namespace {

// Opened per line so that nothing is lost however the process ends.
void note(const char* format, ...) {
    const char* path = std::getenv("PROBE_LOG");
    if (!path) return;
    std::FILE* file = std::fopen(path, "a");
    if (!file) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

void misbehaveIn(const char* call) {
    const char* what = std::getenv("PROBE_THROW");
    if (!what) return;
    std::string wanted = what, kind;
    std::string::size_type colon = wanted.find(':');
    if (colon != std::string::npos) {
        kind = wanted.substr(colon + 1);
        wanted.resize(colon);
    }
    if (wanted != call) return;
    note("throw %s %s", call, kind.c_str());
    if (kind == "std") throw std::runtime_error(std::string("the probe broke in ") + call);
    throw 42;
}

gameOption probeOptions[] = {
    {"Speed", "Game speed", "slow|normal|fast", 1},
    {"Mode", "Mode", "easy|hard", 0},
    {nullptr, nullptr, nullptr, 0},
};

class probeGame : public IGame {
public:
    probeGame() {
        const char* limit = std::getenv("PROBE_OVER_AFTER");
        overAfter = limit ? std::atoi(limit) : 0;
        char here[PATH_MAX];
        if (!getcwd(here, sizeof here)) here[0] = '\0';
        note("create cwd=%s depth=%d screen=%dx%d driver=%s timer=%d keyboard=%d mouse=%d rand=%d",
             here, get_color_depth(), SCREEN_W, SCREEN_H, gfx_driver ? gfx_driver->name : "none",
             timer_driver != nullptr, keyboard_driver != nullptr, mouse_driver != nullptr, std::rand());
    }

    ~probeGame() override {
        if (tone) destroy_sample(tone);
        note("destroy updates=%d draws=%d pauses=%d resumes=%d ends=%d screen=%d", updates, draws,
             pauses, resumes, ends, screen != nullptr);
    }

    const char* GetName() override {
        misbehaveIn("GetName");
        const char* name = std::getenv("PROBE_NAME");
        return name ? name : "Probe";
    }
    const char* GetAuthor() override { return "the launcher's tests"; }
    const char* GetDescription() override { return "Logs what the launcher does to it."; }
    const char* GetVersion() override { return "0.1"; }

    bool Start() override {
        misbehaveIn("Start");
        note("start folder=%s options=%d,%d", folder ? folder : "(none)", probeOptions[0].current,
             probeOptions[1].current);
        const char* refusal = std::getenv("PROBE_FAIL_START");
        if (refusal) {
            ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, refusal);
            return false;
        }
        return true;
    }

    void End() override { ++ends; }

    void Draw(BITMAP* target) override {
        misbehaveIn("Draw");
        if (draws++ == 0)
            note("draw target=%dx%d depth=%d isScreen=%d", target->w, target->h,
                 bitmap_color_depth(target), target == screen);
        // A flat colour, with a marker that moves so that successive frames differ.
        clear_to_color(target, makecol(20, 40, 200));
        rectfill(target, updates % 600, 10, updates % 600 + 9, 19, makecol(255, 255, 0));
    }

    bool Update() override {
        misbehaveIn("Update");
        ++updates;
        sound();
        return overAfter > 0 && updates >= overAfter;
    }

    int GetScore() override { return updates * 10; }

    void Pause() override {
        ++pauses;
        note("pause after=%d", updates);
    }

    void Resume() override {
        ++resumes;
        note("resume after=%d", updates);
    }

    gameOption* GetOptions() override {
        misbehaveIn("GetOptions");
        return probeOptions;
    }

private:
    // A square wave of 1.5 kHz at half strength, 50 ms long at its own pitch.
    void sound() {
        const char* asked = std::getenv("PROBE_SOUND");
        int every = 0, vol = 0, pan = 0, freq = 0;
        if (!asked || std::sscanf(asked, "%d:%d:%d:%d", &every, &vol, &pan, &freq) != 4 || every <= 0) return;
        if (updates % every != every / 2) return;
        if (!tone) {
            tone = create_sample(16, 0, 48000, 2400);
            if (!tone) return;
            unsigned short* data = static_cast<unsigned short*>(tone->data);
            for (int i = 0; i < 2400; ++i) data[i] = (i / 16) % 2 ? 32768 + 16384 : 32768 - 16384;
        }
        note("sound at=%d", updates);
        play_sample(tone, vol, pan, freq, 0);
    }

    SAMPLE* tone = nullptr;
    int overAfter = 0;
    int updates = 0, draws = 0, pauses = 0, resumes = 0, ends = 0;
};

// Runs when the library is unloaded: with dlclose, Allegro is still up; if the launcher
// forgot to unload it, this only runs at process exit, after Allegro has shut down.
__attribute__((destructor)) void unloaded() { note("unload allegro=%d", system_driver != nullptr); }

}  // namespace

extern "C" __attribute__((visibility("default"))) IGame* GetPlugin() {
    misbehaveIn("GetPlugin");
    return new probeGame();
}
