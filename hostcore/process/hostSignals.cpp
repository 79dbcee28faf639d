// Ctrl-C, kill, a closed terminal and their like, as requests to stop the run in order.
#include "hostSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

// Set from any thread the signal lands on; lock-free, so safe inside a handler.
std::atomic<int> stopSignal{0};
std::atomic<bool> installed{false};

// Each of these ends a process that does not catch it; none is a crash, so each is a
// request to stop.
const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR2, SIGALRM, SIGPIPE};

void requestStop(int number, siginfo_t* info, void*) {
    // The kernel sends SIGPIPE to a process as its own when it writes to a pipe whose reader
    // has gone (`| head -1`): that ends the printing, whose write fails with EPIPE, not the
    // run. A SIGPIPE that another process sends is a request to stop like the others.
    if (number == SIGPIPE && info && info->si_code == SI_USER && info->si_pid == getpid()) return;
    int none = 0;
    stopSignal.compare_exchange_strong(none, number);
}

}  // namespace

void hostSignals::install() {
    struct sigaction action = {};
    action.sa_sigaction = requestStop;
    sigemptyset(&action.sa_mask);
    // Sleeps and reads come back early; every loop looks at received() each frame.
    action.sa_flags = SA_SIGINFO;
    for (int number : stopSignals) sigaction(number, &action, nullptr);
    installed.store(true);
}

bool hostSignals::takes(int number) {
    if (!installed.load()) return false;
    for (int stop : stopSignals)
        if (stop == number) return true;
    return false;
}

int hostSignals::received() { return stopSignal.load(); }
