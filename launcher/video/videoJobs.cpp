// The videos a window has started, and the line that says how each one ended.
#include "videoJobs.h"

#include "pathTools.h"

std::string videoJobs::start(const std::string& recording, const std::string& plugin, std::time_t when) {
    if (recording.empty()) return "this replay has no file to make a video of";
    // The game's folder names the video, as it names the game.
    std::string out = videoJob::placeFor(pathTools::lastPart(pathTools::parentOf(plugin)), when);
    if (out.empty()) return "no videos folder to put a video in";
    std::string problem;
    jobs.emplace_back();
    if (jobs.back().start(recording, plugin, out, problem)) return "Video: " + out + " (there once it is whole)";
    jobs.pop_back();
    return problem;
}

std::string videoJobs::ended() {
    for (auto job = jobs.begin(); job != jobs.end(); ++job) {
        std::string why;
        videoJob::end now = job->poll(why);
        if (now == videoJob::end::running) continue;
        std::string line = now == videoJob::end::made ? "Video made: " + job->file() : "Video failed: " + why;
        jobs.erase(job);
        return line;
    }
    return std::string();
}
