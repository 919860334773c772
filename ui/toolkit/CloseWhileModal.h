// The close box of the main window ends the game even while a dialog or a
// message box is open. Qt ignores a close request for a window that a modal
// dialog blocks, which would leave the player unable to quit from the desktop;
// on X11 we see the request first and close every window ourselves.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace vb {

class CloseWhileModal final : public QAbstractNativeEventFilter {
public:
    explicit CloseWhileModal(QWidget* mainWindow);
    ~CloseWhileModal() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    QPointer<QWidget> main_;
    unsigned deleteWindowAtom_ = 0;
};

} // namespace vb
