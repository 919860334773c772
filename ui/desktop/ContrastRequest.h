// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop asks for higher contrast: the settings portal's
// org.freedesktop.appearance "contrast", 1 for higher contrast, which
// GNOME's high-contrast switch sets, among others. Read once as the game
// starts and followed while it runs.
//
// Asked without waiting: a portal that is slow to start, or none at all, never
// holds the window, which opens as designed and changes when the answer comes.
// Qt 6.4 and 6.8 do not read the setting; from Qt 6.10 its platform themes
// report it as the contrast preference, but not every platform does (the
// offscreen one and plain X11 without a portal theme). One reader serves
// every Qt; it can give way to QStyleHints once every supported platform
// theme reports the preference.
#pragma once

#include <QObject>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace cantrello {

class ContrastRequest final : public QObject {
    Q_OBJECT
public:
    explicit ContrastRequest(QObject* parent);
    bool high() const { return high_; }

signals:
    void changed(bool high);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    // ReadOne, or Read where the portal is older than version 2
    void ask(const char* method);
    void answered(QDBusPendingCallWatcher* call, const char* method);
    void take(const QVariant& value);

    bool high_ = false;
};

} // namespace cantrello
