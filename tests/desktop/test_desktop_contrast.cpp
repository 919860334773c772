// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a separate process following the desktop's high-contrast
// switch through the desktop's own settings portal: xdg-desktop-portal with
// its GTK backend, started on demand by the desktop's session bus, which
// reads GNOME's org.gnome.desktop.a11y.interface high-contrast from dconf, as
// GNOME's switch sets it. The game opens with the chips where the switch is
// on, takes them up as it goes on and leaves them as it goes off, while it
// runs. A release whose portal does not yet offer the setting (Debian 12's)
// skips, named; test_low_vision's stand-in portal covers the interface there.
#include "Desktop.h"
#include "GameProcess.h"
#include "Layout.h"
#include "Screen.h"
#include "WindowSystem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace e2e;
namespace layout = cantrello::layout;

class TestDesktopContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { desktop_.stop(); }
    void followsTheSwitchWhileRunning();
    void opensWithTheSwitchOn();

private:
    // the desktop's switch, as GNOME's settings write it
    void setSwitch(bool on) const
    {
        int status = -1;
        run("gsettings",
            {"set", "org.gnome.desktop.a11y.interface", "high-contrast", on ? "true" : "false"},
            desktop_.env(), 10000, &status);
        QCOMPARE(status, 0);
    }
    QImage field(const Game& game) const
    {
        return desktop_.screenshot(desktop_.runtimeDir() + "/shot.png")
            .copy(QRect(game.at(0, 0), layout::windowClientSize));
    }
    // The bankroll figure on its black chip: most of its box is dark, where
    // the design shows its yellow figure on the green.
    static bool onChips(const Game& game, const QImage& field)
    {
        const QRect figure = game.area(6720, 3240, 735, 285).translated(-game.at(0, 0));
        return count(field, figure, isDark) > figure.width() * figure.height() / 2;
    }
    // the field once it has stopped changing, as it settles after a launch
    QImage settledField(const Game& game) const
    {
        QImage last = field(game);
        QImage now;
        waitUntil(
            [&] {
                now = field(game);
                const bool same = now == last && count(now, now.rect(), isGreen) > 0;
                last = now;
                return same;
            },
            20000);
        return now;
    }

    Desktop desktop_;
};

void TestDesktopContrast::initTestCase()
{
    QString why;
    // the display first: the bus hands its environment to the portal's
    // backend, a GTK program, as it starts it
    QVERIFY2(desktop_.startDisplay(&why), qPrintable(why));
    // where the desktop names no portals of its own, the GTK backend serves
    const QString config = desktop_.env().value("XDG_CONFIG_HOME") + "/xdg-desktop-portal";
    QVERIFY(QDir().mkpath(config));
    QFile portals(config + "/portals.conf");
    QVERIFY(portals.open(QIODevice::WriteOnly));
    portals.write("[preferred]\ndefault=gtk\n");
    portals.close();
    QVERIFY2(desktop_.startSessionBus(&why), qPrintable(why));
    setSwitch(false);

    // Asked as the game asks, the first question starting the portal.
    QDBusConnection bus = QDBusConnection::connectToBus(
        desktop_.env().value("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("probe"));
    QVERIFY2(bus.isConnected(), "the desktop's session bus does not answer");
    const auto ask = [&](const char* method) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
            "org.freedesktop.portal.Settings", QString::fromLatin1(method));
        call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast");
        return bus.call(call, QDBus::Block, 30000);
    };
    QDBusMessage answer = ask("ReadOne");
    // a portal before version 2 knows Read alone, as the game knows
    if (answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
        answer = ask("Read");
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    if (answer.errorName() == QLatin1String("org.freedesktop.portal.Error.NotFound"))
        QSKIP(qPrintable("this release's settings portal has no contrast setting (" +
                         answer.errorMessage() + "): test_low_vision covers the interface"));
    QVERIFY2(answer.type() == QDBusMessage::ReplyMessage,
             qPrintable("the settings portal did not answer (apt-get install xdg-desktop-portal "
                        "xdg-desktop-portal-gtk dconf-gsettings-backend): " +
                        answer.errorName() + " " + answer.errorMessage()));
}

void TestDesktopContrast::followsTheSwitchWhileRunning()
{
    Game game(desktop_);
    QVERIFY2(game.launch(), "the game showed no window");
    const QImage design = settledField(game);
    QVERIFY2(!onChips(game, design), "the chips show with the switch off");

    setSwitch(true);
    QImage now;
    QVERIFY2(waitUntil([&] { return onChips(game, now = field(game)); }, 20000),
             "the game did not follow the switch as it went on");
    QVERIFY(now != design);

    setSwitch(false);
    QVERIFY2(waitUntil([&] { return field(game) == design; }, 20000),
             "the game did not go back to its design as the switch went off");
}

void TestDesktopContrast::opensWithTheSwitchOn()
{
    setSwitch(true);
    Game game(desktop_);
    QVERIFY2(game.launch(), "the game showed no window");
    QVERIFY2(waitUntil([&] { return onChips(game, field(game)); }, 20000),
             "the game opened without the chips the desktop asks for");
    setSwitch(false);
}

QTEST_MAIN(TestDesktopContrast)
#include "test_desktop_contrast.moc"
