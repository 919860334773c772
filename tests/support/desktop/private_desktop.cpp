// SPDX-License-Identifier: GPL-3.0-or-later
// A private desktop (Desktop.h) for tests in other languages, so that every
// test of the project runs on one harness under one isolation policy: it
// starts what it is asked for, writes the environment of the desktop's
// clients to its standard output, one NAME=VALUE a line, then a line
// "ready", and keeps the desktop until its standard input closes or it is
// asked to end (SIGTERM, SIGINT, SIGHUP); then it stops everything it
// started. It ends with its parent too, so a killed test leaves nothing.
// Usage: private_desktop [--session-bus] [--sound pulseaudio|pipewire]
//                        [--screen WIDTHxHEIGHT]
#include "Desktop.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t ending = 0;

void endSoon(int) { ending = 1; }

// Until standard input closes or a signal comes.
void waitForTheEnd()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    char buffer[256];
    while (!ending) {
        if (poll(&in, 1, 500) > 0 && read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            return;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    bool sessionBus = false;
    bool sound = false;
    e2e::SoundServer server = e2e::SoundServer::PulseAudio;
    QSize screen = e2e::Desktop::defaultScreen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--session-bus") == 0) {
            sessionBus = true;
        } else if (std::strcmp(argv[i], "--sound") == 0 && i + 1 < argc) {
            sound = true;
            const char* name = argv[++i];
            if (std::strcmp(name, "pipewire") == 0)
                server = e2e::SoundServer::PipeWire;
            else if (std::strcmp(name, "pulseaudio") != 0)
                return std::fprintf(stderr, "no such sound server: %s\n", name), 2;
        } else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            const QStringList sides = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char('x'));
            screen = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
            if (screen.isEmpty())
                return std::fprintf(stderr, "no such screen: %s\n", argv[i]), 2;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--session-bus] [--sound pulseaudio|pipewire] "
                         "[--screen WIDTHxHEIGHT]\n",
                         argv[0]);
            return 2;
        }
    }
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, endSoon);

    e2e::Desktop desktop;
    QString why;
    if (!desktop.startDisplay(&why, screen) || (sessionBus && !desktop.startSessionBus(&why)) ||
        (sound && !desktop.startSound(&why, server))) {
        std::fprintf(stderr, "private_desktop: %s\n", qPrintable(why));
        return 1;
    }
    const QProcessEnvironment env = desktop.env();
    for (const QString& name : env.keys())
        std::printf("%s=%s\n", qPrintable(name), qPrintable(env.value(name)));
    std::printf("ready\n");
    std::fflush(stdout);
    waitForTheEnd();
    desktop.stop();
    return 0;
}
