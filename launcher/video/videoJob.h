// The recording being watched, made into a video while the window goes on: a key in the
// viewer starts another gamehost (this very program) with --replay and --video in the
// background, writing into the player's videos folder. The file appears there when it is
// whole, even if the window was closed meanwhile. The viewer hears how it ended: the
// export's one-line reason comes back down a pipe, with its exit status after it.
#ifndef GAMEHOST_VIDEOJOB_H
#define GAMEHOST_VIDEOJOB_H

#include <ctime>
#include <string>

class videoJob {
public:
    // Where a video of `game` started at `when` goes: $XDG_VIDEOS_DIR, else ~/Videos, as
    // GAME-YYYYMMDD-HHMMSS.mp4 (-2, -3, ... if that is taken). Empty without a home folder.
    static std::string placeFor(const std::string& game, std::time_t when);

    videoJob() = default;
    videoJob(const videoJob&) = delete;
    videoJob& operator=(const videoJob&) = delete;
    // Stops listening; an export still running goes on to its end all the same.
    ~videoJob();

    // Starts the export of `recording` with the plug-in `plugin` into `out` (its folder made
    // if missing) and returns at once; false with a one-line `error` if it cannot start.
    bool start(const std::string& recording, const std::string& plugin, const std::string& out, std::string& error);

    enum class end { running, made, failed };
    // How the export stands, found without waiting: still running, made (the video is
    // whole at file()), or failed, with the export's own one-line reason in `error`.
    end poll(std::string& error);
    const std::string& file() const { return out; }

private:
    end ended(std::string& error) const;

    int from = -1;      // the pipe the export's stderr and end come down
    std::string heard;  // what came down it
    std::string out;
    bool over = false;
};

#endif
