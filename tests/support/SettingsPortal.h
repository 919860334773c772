// SPDX-License-Identifier: GPL-3.0-or-later
// A private D-Bus session bus for a test process, and on it a stand-in for the
// desktop's settings portal.
//
// PrivateSessionBus starts dbus-daemon before the application object exists,
// so that everything in the process that asks for the session bus finds this
// one, and ends it with the process. SettingsPortal answers on it as
// org.freedesktop.portal.Desktop with the documented interface
// org.freedesktop.portal.Settings, version 2 (ReadOne, and Read as the older
// portals answer, the value wrapped twice), for org.freedesktop.appearance
// "contrast" as the test sets it, and announces each change with
// SettingChanged, as a portal does when the desktop's setting changes.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace harness {

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        // A bus that starts no service on demand: the session's own
        // configuration would start the desktop's real portal, where one is
        // installed, for the first question put to it.
        char config[] = "/tmp/cantrello-bus-XXXXXX";
        const int file = mkstemp(config);
        if (file < 0)
            return;
        const char rules[] =
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
        const bool written = write(file, rules, sizeof rules - 1) == ssize_t(sizeof rules - 1);
        close(file);
        // forks into the background, its address and process id on its first
        // two lines
        const QByteArray command = "dbus-daemon --config-file=" + QByteArray(config) +
                                   " --fork --print-address=1 --print-pid=1 2>/dev/null";
        FILE* out = written ? popen(command.constData(), "r") : nullptr;
        if (!out) {
            unlink(config);
            return;
        }
        char address[512] = {};
        char pid[32] = {};
        if (std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out)) {
            address_ = QByteArray(address).trimmed();
            pid_ = static_cast<pid_t>(std::atol(pid));
        }
        pclose(out);
        unlink(config); // read as it started
        if (!address_.isEmpty())
            setenv("DBUS_SESSION_BUS_ADDRESS", address_.constData(), 1);
    }
    ~PrivateSessionBus()
    {
        if (pid_ > 0)
            kill(pid_, SIGTERM);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // empty when dbus-daemon could not start
    QByteArray address() const { return address_; }

private:
    QByteArray address_;
    pid_t pid_ = 0;
};

class SettingsPortal final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version)
public:
    // on a connection of its own to the bus at `address`, as another
    // process's would be
    explicit SettingsPortal(QObject* home, const QString& address)
        : QDBusAbstractAdaptor(home),
          bus_(QDBusConnection::connectToBus(address, QStringLiteral("settings-portal")))
    {
        registered_ =
            bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), home) &&
            bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~SettingsPortal() override
    {
        bus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    }

    bool registered() const { return registered_; }
    uint version() const { return 2; }

    // as a desktop's switch sets it: announced to whoever listens
    void setContrast(uint contrast)
    {
        contrast_ = contrast;
        emit SettingChanged(appearance(), QStringLiteral("contrast"), QDBusVariant(contrast));
    }

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key) const
    {
        return QDBusVariant(valueOf(group, key));
    }
    QDBusVariant Read(const QString& group, const QString& key) const
    {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(valueOf(group, key))));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    static QString appearance() { return QStringLiteral("org.freedesktop.appearance"); }
    QVariant valueOf(const QString& group, const QString& key) const
    {
        // the documented default where nothing is set: no preference
        return group == appearance() && key == QLatin1String("contrast") ? contrast_ : 0u;
    }

    QDBusConnection bus_;
    bool registered_ = false;
    uint contrast_ = 0;
};

} // namespace harness
