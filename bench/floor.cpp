// SPDX-License-Identifier: GPL-3.0-or-later
// The floors: an empty Qt main window of the game's size, nothing else; built
// a second time (FLOOR_PLAYS_CUE) to play New.wav from its own folder through
// the event-sound library right after its first frame, with one plain call.
// Modes: paint (quit a second after the first paint), idle (then stay 10 s
// idle, from 5 s after the first paint).
#include "FirstFrame.h"
#include "Probe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

#ifdef FLOOR_PLAYS_CUE
#include <canberra.h>
#endif

int main(int argc, char** argv)
{
    probe::report("main_ns", double(probe::monotonicNs()));
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "paint";
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.menuBar()->addMenu("&Game");
    window.resize(609, 355 + window.menuBar()->sizeHint().height());
#ifdef FLOOR_PLAYS_CUE
    ca_context* sound = nullptr;
#endif
    new cantrello::FirstFrame(client, [&] {
        probe::report("firstpaint_ns", double(probe::monotonicNs()));
#ifdef FLOOR_PLAYS_CUE
        ca_context_create(&sound);
        ca_context_play(sound, 1, CA_PROP_MEDIA_FILENAME,
                        qPrintable(QCoreApplication::applicationDirPath() + "/New.wav"), nullptr);
#endif
        probe::afterCue(app, mode);
    });
    window.show();
    const int status = app.exec();
#ifdef FLOOR_PLAYS_CUE
    if (sound)
        ca_context_destroy(sound);
#endif
    return status;
}
