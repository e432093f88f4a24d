// SPDX-License-Identifier: MIT
#include "transformer/batch/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace tesserant::batch {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
bool committed = false;

void onStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a write under way when the signal comes is
    // finished, not cut short.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool stopRequested() {
    return stopSignal != 0;
}

void passCommitPoint() {
    committed = true;
}

void endThroughStopSignal() {
    const int signal = stopSignal;
    if (signal == 0 || committed) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace tesserant::batch
