// Ctrl-C, kill and a closed terminal, as requests to stop the run in order.
#include "hostSignals.h"

#include <signal.h>

#include <atomic>
#include <initializer_list>

namespace {

// Set from any thread the signal lands on; lock-free, so safe inside a handler.
std::atomic<int> stopSignal{0};

void requestStop(int number) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, number);
}

}  // namespace

void hostSignals::install() {
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Sleeps and reads come back early; every loop looks at received() each frame.
    action.sa_flags = 0;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

int hostSignals::received() { return stopSignal.load(); }
