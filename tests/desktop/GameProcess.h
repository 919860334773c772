// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process on a private desktop (Desktop.h), on
// X11 or Wayland (WindowSystem.h), driven as a person would drive it, and
// what it sounds like.
#pragma once

#include "Desktop.h"
#include "Layout.h"
#include "Timbre.h"
#include "WindowSystem.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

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

// One running copy of the game, on either window system.
class Game {
    static constexpr QSize client = cantrello::layout::windowClientSize;

public:
    // started on `windows`, with its client environment as it is now
    explicit Game(const WindowSystem& windows)
        : windows_(windows), env_(windows.clientEnvironment())
    {
    }
    // on the desktop's X server
    explicit Game(const Desktop& desktop)
        : own_(std::make_unique<X11>(desktop)), windows_(*own_), env_(own_->clientEnvironment())
    {
    }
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
                windows_.waitForWindow("Cantrello", process_.processId(), &window_)) {
                origin_ =
                    QPoint(window_.content.left(), window_.content.bottom() + 1 - client.height());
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
    // a point of the client area below the menu bar, in twips as the window
    // was designed
    QPoint at(double xTwips, double yTwips) const
    {
        return origin_ + cantrello::layout::Scale::design().toPixels(float(xTwips), float(yTwips));
    }
    QRect area(double left, double top, double width, double height) const
    {
        return cantrello::layout::Scale::design()
            .toPixels({float(left), float(top), float(width), float(height)})
            .translated(origin_);
    }
    void click(QPoint p) const { windows_.click(p); }
    void clickStart(int times = 1) const { windows_.click(at(360 + 300, 3360 + 800), times); }
    // with no window manager, a click on the empty field makes the window the
    // active one, which keys then reach
    void key(const QString& keys) const
    {
        click(at(5000, 2600));
        windows_.key(keys);
    }
    // Opens a menu with `menuKey` ("alt+g") and, once it shows, chooses the
    // item of `itemKey` ("x"): typed at once, the item's key can reach the
    // window before a busy machine has shown the menu. On a busy machine a
    // key can also go nowhere: the menu's, typed to a window that has not
    // yet taken the keyboard back from a dialog that just closed, and the
    // item's, typed as the menu shows but before it takes the keys. So the
    // click and the menu's key are tried again while no menu opens (a click
    // on the field closes a menu that opened late), and the item's key
    // while the menu stays open. False when the menu never opened or never
    // took the item's key.
    bool chooseFromMenu(const QString& menuKey, const QString& itemKey) const
    {
        // counted only from whole answers: a busy compositor's answer cut
        // short counts too few, and would open or close a menu that did not
        const auto surfaces = [this] { return windows_.surfacesOf(pid()); };
        for (int attempt = 1; attempt <= 3; ++attempt) {
            click(at(5000, 2600));
            int before = -1;
            if (!waitUntil([&] { return (before = surfaces()) >= 0; }, 60000))
                return false;
            windows_.key(menuKey);
            if (!waitUntil([&] { return surfaces() > before; }, 20000)) {
                qWarning("menu %s: not open after attempt %d", qPrintable(menuKey), attempt);
                continue;
            }
            for (int typed = 1; typed <= 3; ++typed) {
                windows_.key(itemKey);
                if (waitUntil(
                        [&] {
                            const int now = surfaces();
                            return now >= 0 && now <= before;
                        },
                        20000))
                    return true;
                qWarning("menu %s: still open after item %s, %d", qPrintable(menuKey),
                         qPrintable(itemKey), typed);
            }
            return false;
        }
        return false;
    }
    // Ends the game from its menu (`menuKey`, then the exit item's
    // `itemKey`), as a player does: once the game's window is gone, it is
    // ending. Seen on Wayland on a busy machine: the menu took the item's
    // key and closed, and the window stayed, the game running on; so where
    // the window still shows 20 s after, the player chooses Exit again.
    // False when the menu never opened or the window never went.
    bool exitFromMenu(const QString& menuKey, const QString& itemKey) const
    {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (!chooseFromMenu(menuKey, itemKey))
                return false;
            if (waitUntil(
                    [&] {
                        return process_.state() == QProcess::NotRunning ||
                               windows_.windows(QStringLiteral("Cantrello"), pid()).isEmpty();
                    },
                    20000))
                return true;
            qWarning("exit %s %s: the window still shows, attempt %d", qPrintable(menuKey),
                     qPrintable(itemKey), attempt);
        }
        return false;
    }
    // asks the window to close as a window manager's close box does
    void closeWindow() const { QVERIFY(windows_.close(window_)); }
    bool waitForExit(int* code, QByteArray* errors, int timeoutMs = 8000)
    {
        const bool ended = process_.waitForFinished(timeoutMs);
        *code = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        *errors = process_.readAllStandardError();
        return ended;
    }
    const Window& window() const { return window_; }
    qint64 pid() const { return process_.processId(); }

private:
    std::unique_ptr<WindowSystem> own_;
    const WindowSystem& windows_;
    QProcessEnvironment env_;
    QProcess process_;
    Window window_;
    QPoint origin_;
};

} // namespace e2e
