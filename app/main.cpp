// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cues.h"
#include "FirstFrame.h"
#include "MainWindow.h"
#include "RaceField.h"
#include "Translations.h"
#include "a11y/ScreenReaders.h"

#include <QApplication>
#include <QLocale>

int main(int, char* argv[])
{
    cantrello::joinAccessibilityBusAlways();
    // Qt would read its own options from the command line; the game reads none
    int noArguments = 1;
    QApplication app(noArguments, argv);
    QApplication::setApplicationName(QStringLiteral("Cantrello"));
    QApplication::setApplicationVersion(QStringLiteral(CANTRELLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(CANTRELLO_APP_ID));
    cantrello::installTranslations(QLocale::system());

    // the start-up cue waits for the first frame, and the sound stack with it
    cantrello::Cues cues(cantrello::Cues::Start::Held, QStringLiteral(CANTRELLO_APP_ID));
    cantrello::MainWindow window({[&cues](cantrello::Cue cue) { cues.play(cue); }, {}});
    new cantrello::FirstFrame(window.field(), [&cues] { cues.release(); });
    window.show();
    return QApplication::exec();
}
