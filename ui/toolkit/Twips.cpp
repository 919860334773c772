#include "Twips.h"

#include <QAbstractScrollArea>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPalette>

namespace vb {

QFont sansSerif(double pointSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void setBackColor(QWidget* w, std::uint32_t bbggrr)
{
    // text boxes paint their Base; every other control its Window. Setting
    // only that role keeps a window's colour out of the text boxes on it.
    const bool editable = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w);
    QPalette p = w->palette();
    p.setColor(editable ? QPalette::Base : QPalette::Window, color(bbggrr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, std::uint32_t bbggrr)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, color(bbggrr));
    w->setPalette(p);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace vb
