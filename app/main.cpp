// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cues.h"
#include "MainWindow.h"
#include "ScreenReaders.h"
#include "Translations.h"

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

    cantrello::Cues cues;
    cantrello::MainWindow window({[&cues](cantrello::Cue cue) { cues.play(cue); }, {}});
    window.show();
    return QApplication::exec();
}
