// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainMessage.h"

#include <QMessageBox>

namespace cantrello {

void makeWordsPlain(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::NoTextInteraction);
}

} // namespace cantrello
