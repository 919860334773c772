// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace cantrello {

namespace {

// Watches the dialog for each new native window, and that window for its
// showing: it shows after QDialog has placed the dialog and before the
// window manager sees it.
class FramePlacer final : public QObject {
public:
    explicit FramePlacer(QDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        dialog_.installEventFilter(this);
        watchWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::WinIdChange) {
            watchWindow();
        } else if (watched == dialog_.windowHandle() && event->type() == QEvent::Show &&
                   onX11_) {
            // pos() is the frame's corner as QDialog set it, whatever
            // margins QWidget assumed to get there; the window manager
            // puts the frame there, margins and all
            dialog_.windowHandle()->setFramePosition(dialog_.pos());
        }
        return false;
    }

private:
    void watchWindow()
    {
        if (QWindow* window = dialog_.windowHandle())
            window->installEventFilter(this); // once, however often asked
    }

    QDialog& dialog_;
    // Only an X11 window manager frames the window after Qt placed it; on
    // Wayland a client places nothing, and where Qt draws or knows the frame
    // itself (the offscreen platform) QDialog's placing stands as it is.
    const bool onX11_ = QGuiApplication::platformName() == QLatin1String("xcb");
};

} // namespace

void placeWhereQDialogMeans(QDialog& dialog) { new FramePlacer(dialog); }

} // namespace cantrello
