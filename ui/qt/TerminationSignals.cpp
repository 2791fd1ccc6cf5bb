/*
 * Turns termination signals into a normal end of the event loop. The handler writes a byte to a
 * pipe, and a socket notifier on the other end reads it in the loop, where calling quit() is
 * allowed.
 */
#include "ui/qt/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace ui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeEnds[2] = {-1, -1};
volatile sig_atomic_t signalWaiting = 0;

// Only what a signal handler may do: a byte down the pipe, which the event loop reads.
void onSignal(int signal) {
    // signalWaiting is never reset, so any later handled signal lands here; the raised signal is
    // delivered with its default action once the handler returns, as it is blocked until then.
    if (signalWaiting) {
        std::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    signalWaiting = 1;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeEnds[1], &byte, 1);
}

}  // namespace

void quitOnTerminationSignals() {
    if (pipe2(wakeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // the signals end the program as they did
    }
    auto* notifier =
        new QSocketNotifier(wakeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        // The read end does not block, so the loop stops when the pipe is empty.
        while (read(wakeEnds[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kSignals) {
        struct sigaction before {};
        // This call only queries the present action, so an ignored signal can be left untouched.
        sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
            sigaddset(&held, signal);
        }
    }
    // Unblocking comes after the handlers are in place, so a signal already pending reaches
    // onSignal rather than the default action.
    sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

}  // namespace ui
