// A video made in the background by a second gamehost, detached from the window's, which
// hears how it ended.
#include "videoJob.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "gameLocation.h"
#include "pathTools.h"

namespace {

// The line that ends what comes down the pipe: the export's exit, or the signal that
// killed it. The byte in front keeps it apart from anything the export itself says.
const char endMark = '\x01';

// Writes the end line with plain system calls: it is written after a fork.
void sayEnd(int fd, int status) {
    char text[40];
    int at = 0;
    text[at++] = endMark;
    const char* word = WIFEXITED(status) ? "exit " : "signal ";
    for (const char* c = word; *c; ++c) text[at++] = *c;
    int number = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (n > 0) text[at++] = digits[--n];
    text[at++] = '\n';
    while (write(fd, text, static_cast<size_t>(at)) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string videoJob::placeFor(const std::string& game, std::time_t when) {
    std::string folder = pathTools::xdgFolder("XDG_VIDEOS_DIR", "Videos");
    if (folder.empty()) return folder;
    std::string base = folder + "/" + pathTools::safeName(game, "game") + "-" + pathTools::fileStamp(when);
    // freeName numbers the name itself; the extension goes after the number.
    std::string name = base;
    for (int n = 2; pathTools::exists(name + ".mp4"); ++n) name = base + "-" + std::to_string(n);
    return name + ".mp4";
}

videoJob::~videoJob() {
    if (from >= 0) close(from);
}

bool videoJob::start(const std::string& recording, const std::string& plugin, const std::string& file,
                     std::string& error) {
    out = file;
    if (!pathTools::makeFolders(pathTools::parentOf(out), error)) return false;
    const std::string self = gameLocation::executable();
    if (self.empty()) {
        error = std::string("cannot find the launcher to make the video: ") + std::strerror(errno);
        return false;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot start the video: ") + std::strerror(errno);
        return false;
    }
    // Everything the new processes need is made before the fork: after it, in a process
    // with Allegro's threads, only plain system calls are safe.
    std::vector<std::string> args = {self, "--game", plugin, "--replay", recording, "--video", out};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start the video: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        // The child leaves at once, so that nobody has to wait for the export; the window's
        // launcher reaps it here. Its child, in a session of its own, waits for the export
        // and says how it ended, after whatever the export wrote on its stderr.
        close(ends[0]);
        setsid();
        if (fork() != 0) _exit(0);
        pid_t exporter = fork();
        if (exporter == 0) {
            int quiet = open("/dev/null", O_RDWR);
            if (quiet >= 0) {
                dup2(quiet, 0);
                dup2(quiet, 1);
            }
            dup2(ends[1], 2);
            execv(argv[0], argv.data());
            const char failed[] = "gamehost: cannot run the launcher to make the video\n";
            ssize_t ignored = write(2, failed, sizeof failed - 1);
            (void)ignored;
            _exit(127);
        }
        int status = 0;
        if (exporter < 0) {
            status = 127 << 8;
        } else {
            while (waitpid(exporter, &status, 0) < 0 && errno == EINTR) {
            }
        }
        sayEnd(ends[1], status);
        _exit(0);
    }
    close(ends[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    from = ends[0];
    heard.clear();
    over = false;
    return true;
}

videoJob::end videoJob::poll(std::string& error) {
    if (over) return ended(error);
    if (from < 0) return end::running;
    char chunk[4096];
    for (;;) {
        ssize_t got = read(from, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return end::running;  // nothing more for now
        if (got == 0) break;
        // Only the end of what the export says counts; a long tale is cut from the front.
        heard.append(chunk, static_cast<std::size_t>(got));
        if (heard.size() > 65536) heard.erase(0, heard.size() - 4096);
    }
    close(from);
    from = -1;
    over = true;
    return ended(error);
}

// What came down the pipe, once it is closed: the export's exit, and its last word.
videoJob::end videoJob::ended(std::string& error) const {
    std::string::size_type mark = heard.rfind(endMark);
    std::string said = heard.substr(0, mark == std::string::npos ? heard.size() : mark);
    std::string how = mark == std::string::npos ? std::string() : heard.substr(mark + 1);
    while (!how.empty() && how.back() == '\n') how.pop_back();
    if (how == "exit 0") return end::made;
    // The reason is the last line the export wrote, without the program's name before it.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    std::string::size_type lineStart = said.rfind('\n');
    std::string last = said.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    const std::string name = "gamehost: ";
    if (last.compare(0, name.size(), name) == 0) last.erase(0, name.size());
    if (!last.empty())
        error = last;
    else if (how.compare(0, 7, "signal ") == 0)
        error = "the export was killed (signal " + how.substr(7) + ")";
    else if (!how.empty())
        error = "the export ended with status " + how.substr(5);
    else
        error = "the export stopped without saying why";
    return end::failed;
}
