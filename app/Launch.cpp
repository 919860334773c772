// SPDX-License-Identifier: GPL-3.0-or-later
#include "Launch.h"

#include "Cues.h"
#include "FirstFrame.h"
#include "MainWindow.h"
#include "RaceField.h"
#include "Translations.h"
#include "a11y/ScreenReaders.h"
#include "desktop/FontDpi.h"

#include <QLocale>

namespace cantrello {

namespace {
// Qt reads this before its application object exists
int argumentsForQt()
{
    joinAccessibilityBusAlways();
    holdFontDpiInBounds();
    return 1; // the program's name alone
}
} // namespace

Launch::Launch(char* program, LaunchOptions options)
    : argc_(argumentsForQt()), argv_{program, nullptr}, application_(argc_, argv_)
{
    QApplication::setApplicationName(QStringLiteral("Cantrello"));
    QApplication::setApplicationVersion(QStringLiteral(CANTRELLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(CANTRELLO_APP_ID));
    installTranslations(QLocale::system());

    MainWindow::Services services;
    services.random = std::move(options.random);
    if (options.sound) {
        // the start-up cue waits for the first frame, and the sound stack with it
        cues_ = std::make_unique<Cues>(Cues::Start::Held, QStringLiteral(CANTRELLO_APP_ID));
        services.playCue = [cues = cues_.get()](Cue cue) { cues->play(cue); };
    }
    window_ = std::make_unique<MainWindow>(std::move(services));
    if (cues_)
        new FirstFrame(window_->field(), [cues = cues_.get()] { cues->release(); });
}

Launch::~Launch() = default;

int Launch::run()
{
    window_->show();
    return QApplication::exec();
}

} // namespace cantrello
