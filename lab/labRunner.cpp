// The lab's worker processes: fork, hand out games one at a time, collect the rows.
#include "labRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fileDescriptor.h"
#include "hostSignals.h"
#include "labAnswer.h"
#include "labGame.h"
#include "progressMeter.h"

namespace {

// Reads one line (without its newline) from `fd` through `pending`; false at end of input.
bool readLine(int fd, std::string& pending, std::string& line) {
    // Bytes after the newline stay in `pending` for the next call, so the caller must pass the
    // same string each time. A last line without a newline is dropped at end of input.
    for (;;) {
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(chunk, static_cast<size_t>(n));
    }
}

// The parent's view of one child process. A descriptor is -1 once closed, and `current` is an
// index into the tasks, or -1 when no answer is due.
struct worker {
    pid_t pid = -1;
    int toWorker = -1;    // game numbers go out here
    int fromWorker = -1;  // answers come back here
    labAnswer answers;
    int current = -1;     // the task it is playing
};

// Ends every worker started so far at once and waits for each: nothing of a run outlives it.
void stopAll(std::vector<worker>& workers) {
    for (worker& w : workers) {
        if (w.toWorker >= 0) close(w.toWorker);
        if (w.fromWorker >= 0) close(w.fromWorker);
        w.toWorker = w.fromWorker = -1;
        if (w.pid > 0) kill(w.pid, SIGKILL);
    }
    for (worker& w : workers) {
        if (w.pid > 0)
            while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        w.pid = -1;
    }
}

std::string signalName(int number) {
    return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : number == SIGHUP ? "SIGHUP"
                                                                                          : "signal " + std::to_string(number);
}

// The requests to stop that the lab takes as its own (hostSignals).
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR2, SIGALRM}) sigaddset(&set, number);
    return set;
}

// Fault injection for the lab's own tests: a worker given a game from this number on plays
// it as if it never ended (a game of hours), after leaving a note with its process number
// in the folder KORVATH_LAB_HANG_NOTES, so a test knows which games are under way.
void hangIfAsked(int game) {
    const char* from = std::getenv("KORVATH_LAB_WORKER_HANGS_FROM");
    const char* notes = std::getenv("KORVATH_LAB_HANG_NOTES");
    if (!from || game < std::atoi(from)) return;
    if (notes) {
        std::string path = std::string(notes) + "/game-" + std::to_string(game);
        if (FILE* note = std::fopen((path + ".part").c_str(), "w")) {
            std::fprintf(note, "%ld\n", static_cast<long>(getpid()));
            std::fclose(note);
            std::rename((path + ".part").c_str(), path.c_str());
        }
    }
    for (;;) pause();
}

}  // namespace

int (*labRunner::startHook)(int worker, const char* step) = nullptr;

int labRunner::work(const std::string& botName, long long limitUpdates, const std::vector<task>& tasks, int in,
                    int out) {
    labGame games;
    if (!games.start()) {
        fileDescriptor::writeAll(out, labAnswer::failure(games.error));
        return 1;
    }
    // Only a game that is the best or the worst of those this worker played can be the
    // study's best or worst: its recording goes with its row, the others' are dropped.
    extremeGames mine;
    std::string pending, line;
    while (readLine(in, pending, line)) {
        int at = std::atoi(line.c_str());
        if (at < 0 || at >= static_cast<int>(tasks.size())) break;
        const task& t = tasks[at];
        // Fault injection for the lab's own tests: this worker dies as a killed one would.
        const char* die = std::getenv("KORVATH_LAB_WORKER_DIES_AT");
        if (die && std::atoi(die) == t.game) raise(SIGKILL);
        hangIfAsked(t.game);
        gameResult result;
        std::string recording;
        waveTable waves;
        if (!games.play(botName, t.game, t.seed, limitUpdates, result, &recording, &waves)) {
            fileDescriptor::writeAll(out, labAnswer::failure("game " + std::to_string(t.game) + ": " + games.error));
            return 1;
        }
        bool wanted = mine.offer(result, std::string());
        if (!fileDescriptor::writeAll(out, labAnswer::write(result, waves, wanted ? &recording : nullptr))) return 1;
    }
    games.finish();
    return 0;
}

std::string labRunner::unfit(const labAnswer::game& answer, const task* asked) const {
    const gameResult& r = answer.result;
    // Must come first, since the checks below read through `asked`.
    if (!asked) return "a worker answered with '" + r.csvRow() + "' unasked";
    if (r.game != asked->game)
        return "a worker answered with '" + r.csvRow() + "' for game " + std::to_string(asked->game);
    // A game that beats all those collected so far also beats those of its own worker, so the
    // worker should have sent its recording. Without it the extremes could not be written out.
    if (extremes.wants(r) && !answer.recorded)
        return "game " + std::to_string(r.game) + " came back without its recording";
    return std::string();
}

bool labRunner::run(const std::vector<task>& tasks, std::vector<gameResult>& results, const std::string& progress) {
    results.assign(tasks.size(), gameResult());
    missing.clear();
    stopped = 0;
    waves = waveTable();
    extremes = extremeGames();
    if (tasks.empty()) return true;
    int count = std::min<int>(jobs, static_cast<int>(tasks.size()));
    std::vector<worker> workers(count);
    // A worker that dies must not take the lab with it through a broken pipe.
    signal(SIGPIPE, SIG_IGN);
    std::fflush(nullptr);
    const pid_t lab = getpid();
    for (size_t k = 0; k < workers.size(); ++k) {
        worker& w = workers[k];
        int down[2] = {-1, -1}, up[2] = {-1, -1};
        int refused = startHook ? startHook(static_cast<int>(k), "pipe") : 0;
        if (refused != 0 || pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) {
            if (refused != 0) errno = refused;
            error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            for (int fd : {down[0], down[1]})
                if (fd >= 0) close(fd);
            // The workers already started would wait for games that never come.
            stopAll(workers);
            return false;
        }
        refused = startHook ? startHook(static_cast<int>(k), "fork") : 0;
        w.pid = refused != 0 ? -1 : fork();
        if (w.pid < 0) {
            if (refused != 0) errno = refused;
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
            stopAll(workers);
            return false;
        }
        if (w.pid == 0) {
            // A worker goes with its lab, however the lab ends (even by SIGKILL, which the lab
            // cannot pass on); a lab gone before this took hold is seen at once. A stop the
            // lab is asked for is the lab's to carry out: the worker keeps the default, so the
            // lab's SIGKILL or a terminal's Ctrl-C ends it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != lab) _exit(1);
            for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR2, SIGALRM}) signal(number, SIG_DFL);
            sigset_t stops = stopSignals();
            sigprocmask(SIG_UNBLOCK, &stops, nullptr);
            // The child keeps only its own two ends.
            for (const worker& other : workers) {
                if (other.toWorker >= 0) close(other.toWorker);
                if (other.fromWorker >= 0) close(other.fromWorker);
            }
            close(down[1]);
            close(up[0]);
            // exit, not _exit: the sanitizer build checks the workers for leaks too. Standard
            // output was flushed before the fork, so nothing is written twice.
            std::exit(work(botName, limitUpdates, tasks, down[0], up[1]));
        }
        close(down[0]);
        close(up[1]);
        w.toWorker = down[1];
        w.fromWorker = up[0];
    }

    progressMeter meter(progress.empty() ? "games" : progress, static_cast<int>(tasks.size()));
    int next = 0, done = 0;
    auto handOut = [&](worker& w) {
        if (next < static_cast<int>(tasks.size())) {
            w.current = next;
            fileDescriptor::writeAll(w.toWorker, std::to_string(next++) + "\n");
        } else {
            w.current = -1;
            close(w.toWorker);
            w.toWorker = -1;
        }
    };
    for (worker& w : workers) handOut(w);

    bool ok = true;
    std::string firstProblem;
    std::vector<bool> lost(tasks.size(), false), finished(tasks.size(), false);
    auto lose = [&](int at, const std::string& why) {
        if (!lost[static_cast<size_t>(at)]) {
            lost[static_cast<size_t>(at)] = true;
            ++done;
        }
        if (firstProblem.empty()) firstProblem = why;
    };
    // A request to stop (SIGINT, SIGTERM, SIGHUP, through hostSignals) is held back but
    // while the lab waits for its workers, so it can never land between the look at it and
    // the wait, and the wait ends as it lands.
    sigset_t stops = stopSignals(), before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    sigset_t waiting = before;
    sigset_t all = stopSignals();
    for (int number = 1; number < NSIG; ++number)
        if (sigismember(&all, number) == 1) sigdelset(&waiting, number);
    while (ok && done < static_cast<int>(tasks.size())) {
        if (hostSignals::received() != 0) break;
        std::vector<pollfd> fds;
        std::vector<worker*> owners;
        for (worker& w : workers)
            if (w.fromWorker >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) break;
        if (ppoll(fds.data(), fds.size(), nullptr, &waiting) < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            ok = false;
            break;
        }
        for (size_t i = 0; i < fds.size() && ok; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            worker& w = *owners[i];
            char chunk[65536];
            ssize_t n = ::read(w.fromWorker, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(w.fromWorker);
                w.fromWorker = -1;
                if (w.toWorker >= 0) close(w.toWorker);
                w.toWorker = -1;
                if (w.current >= 0) {
                    lose(w.current, "a worker stopped while playing game " + std::to_string(tasks[w.current].game));
                    w.current = -1;
                }
                continue;
            }
            w.answers.take(chunk, static_cast<size_t>(n));
            labAnswer::game answer;
            std::string problem;
            labAnswer::step step;
            while (ok && (step = w.answers.next(answer, problem)) != labAnswer::needMore) {
                const gameResult& r = answer.result;
                if (step == labAnswer::gameRead) problem = unfit(answer, w.current < 0 ? nullptr : &tasks[w.current]);
                if (!problem.empty()) {
                    // That worker is done for: its game is lost, the others play on.
                    if (w.current >= 0) lose(w.current, problem);
                    else if (firstProblem.empty()) firstProblem = problem;
                    w.current = -1;
                    if (w.toWorker >= 0) close(w.toWorker);
                    w.toWorker = -1;
                    kill(w.pid, SIGTERM);
                    w.answers = labAnswer();
                    break;
                }
                results[w.current] = r;
                waves.add(answer.waves);
                if (answer.recorded) extremes.offer(r, answer.recording);
                finished[static_cast<size_t>(w.current)] = true;
                ++done;
                meter.update(done);
                handOut(w);
            }
        }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    meter.finish();

    stopped = hostSignals::received();
    if (stopped != 0) {
        // The games under way are given up: the workers go now, and the games finished so
        // far are kept, the others named as missing.
        stopAll(workers);
        firstProblem = "stopped by " + signalName(stopped) + " before they were played to the end";
        if (!ok) {
            ok = true;
            error.clear();
        }
    }

    for (worker& w : workers) {
        if (w.toWorker >= 0) close(w.toWorker);
        if (!ok && w.pid > 0) kill(w.pid, SIGTERM);
    }
    for (worker& w : workers) {
        if (w.fromWorker >= 0) close(w.fromWorker);
        int status = 0;
        if (w.pid > 0 && waitpid(w.pid, &status, 0) == w.pid && ok && firstProblem.empty() &&
            !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            error = "a worker failed (" +
                    (WIFSIGNALED(status) ? std::string("signal ") + std::to_string(WTERMSIG(status))
                                         : "exit " + std::to_string(WEXITSTATUS(status))) +
                    ")";
            ok = false;
        }
    }
    // Games no worker was left to play are lost too.
    for (size_t at = 0; at < tasks.size(); ++at)
        if (!finished[at]) missing.push_back(static_cast<int>(at));
    if (ok && !missing.empty()) {
        std::string games;
        for (size_t k = 0; k < missing.size() && k < 10; ++k)
            games += (k ? ", " : "") + std::to_string(tasks[static_cast<size_t>(missing[k])].game);
        if (missing.size() > 10) games += " and " + std::to_string(missing.size() - 10) + " more";
        error = std::to_string(missing.size()) + (missing.size() == 1 ? " game" : " games") + " missing (" + games +
                "): " + (firstProblem.empty() ? "no worker was left to play them" : firstProblem);
        ok = false;
    }
    return ok;
}
