// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process on a private desktop (Desktop.h), driven
// as a person would drive it, and what it sounds like.
#pragma once

#include "Desktop.h"
#include "Layout.h"
#include "Timbre.h"

#include <QProcess>
#include <QTest>
#include <QThread>

namespace e2e {

inline const QString binDir = qEnvironmentVariable("CANTRELLO_BIN_DIR");

// Which cue a recording is, by its timbre from its first loud sample on; the
// cue it is must be much nearer than any other.
inline void expectCue(const QVector<qint16>& sound, int rate, const QString& expected)
{
    QVERIFY2(rate > 0 && peak(sound) > 3000, "nothing sounded");
    static const auto cues = cueTimbres(binDir);
    QCOMPARE(cues.size(), qsizetype(4));
    const CueMatch match = identifyCue(sound, rate, cues);
    qInfo("cue heard: %s", qPrintable(match.report()));
    QCOMPARE(match.best, expected);
    QVERIFY2(match.margin > 5, qPrintable(match.report()));
}

// One running copy of the game.
class Game {
    static constexpr QSize client = cantrello::layout::windowClientSize;


public:
    // started on `desktop`, with its environment as it is now
    explicit Game(const Desktop& desktop) : desktop_(desktop), env_(desktop.env()) {}
    ~Game()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
    // the desktop's language, as a login session sets it
    void setLanguage(const QString& locale)
    {
        env_.insert("LC_ALL", locale);
        env_.insert("LANGUAGE", locale.left(2));
    }
    void setEnvironment(const QString& name, const QString& value) { env_.insert(name, value); }
    // Xvfb now and then refuses a connection while other clients come and go;
    // a launch that never shows its window is tried again
    bool launch()
    {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            process_.setProcessEnvironment(env_);
            process_.start(binDir + "/cantrello", {});
            if (process_.waitForStarted() &&
                desktop_.waitForWindow("^Cantrello$", &window_, 10000, process_.processId())) {
                const QRect g = desktop_.geometry(window_);
                origin_ = QPoint(g.left(), g.bottom() + 1 - client.height());
                QThread::msleep(300); // first paint
                return true;
            }
            qWarning("launch %d: no window; errors: %s", attempt,
                     process_.readAllStandardError().constData());
            process_.kill();
            process_.waitForFinished(2000);
        }
        return false;
    }
    // a point of the client area, in twips as the window was designed
    QPoint at(double xTwips, double yTwips) const
    {
        return origin_ + cantrello::layout::toPixels(float(xTwips), float(yTwips));
    }
    QRect area(double left, double top, double width, double height) const
    {
        return cantrello::layout::toPixels({float(left), float(top), float(width), float(height)})
            .translated(origin_);
    }
    void click(QPoint p) const
    {
        desktop_.xdotool(
            {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    void clickStart(int times = 1) const
    {
        const QPoint p = at(360 + 300, 3360 + 800);
        desktop_.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                          "--repeat", QString::number(times), "--delay", "8", "1"});
    }
    // with no window manager, a click on the empty field makes the window the
    // active one, which keys then reach
    void key(const QString& keys) const
    {
        click(at(5000, 2600));
        desktop_.xdotool(QStringList{"key", "--delay", "80"} + keys.split(' '));
    }
    // asks the window to close as a window manager's close box does
    void closeWindow() const
    {
        run(QCoreApplication::applicationDirPath() + "/xclose", {window_}, desktop_.env());
    }
    bool waitForExit(int* code, QByteArray* errors, int timeoutMs = 8000)
    {
        const bool ended = process_.waitForFinished(timeoutMs);
        *code = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        *errors = process_.readAllStandardError();
        return ended;
    }
    const QString& window() const { return window_; }
    qint64 pid() const { return process_.processId(); }

private:
    const Desktop& desktop_;
    QProcessEnvironment env_;
    QProcess process_;
    QString window_;
    QPoint origin_;
};

} // namespace e2e
