#include "Module1.h"

#include "frmHorse.h"

#include <QApplication>

namespace cantrello {

std::unique_ptr<frmHorse> Main()
{
    auto form = std::make_unique<frmHorse>(); // its Form_Load runs before it shows
    form->show();
    return form;
}

} // namespace cantrello

int main(int, char* argv[])
{
    // Qt would read its own options from the command line; the game reads none
    int noArguments = 1;
    QApplication app(noArguments, argv);
    QApplication::setApplicationName(QStringLiteral("Cantrello"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.cantrello.Cantrello"));
    const auto form = cantrello::Main();
    return QApplication::exec();
}
