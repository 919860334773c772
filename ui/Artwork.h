// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures. Each comes from a vector source and is rendered for the
// pixel density of the screen it lands on, so it stays crisp when scaled.
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace cantrello {

class Picture {
public:
    Picture(QString source, QSize logicalSize);
    QSize size() const { return size_; }
    const QString& source() const { return source_; }
    // rendered at size x scale x ratio device pixels, tagged with that
    // ratio: `scale` times the logical size, drawn for the density
    QPixmap pixmap(qreal devicePixelRatio, qreal scale = 1) const;
    QImage render(qreal devicePixelRatio, qreal scale = 1) const;

private:
    QString source_;
    QSize size_;
    mutable QHash<QPair<int, int>, QPixmap> cache_; // by ratio x 100, scale x 1000
};

namespace artwork {
inline constexpr QSize horseFrameSize{106, 61};
inline constexpr QSize noteStackSize{24, 103};

// horse 1..3, one picture for each phase of its gallop (0..gallopPhases - 1)
const Picture& horseFrame(int horse, int frame);
// the column of notes; each note white within its outline where the desktop
// asks for higher contrast
const Picture& noteStack(bool highContrast = false);
const Picture& icon(); // square, drawn at any size
QIcon appIcon();
} // namespace artwork

} // namespace cantrello
