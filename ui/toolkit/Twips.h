// The design is laid out in twips, 15 to a logical pixel; Qt scales logical
// pixels on high-density screens. Colours are written &H00BBGGRR&.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace vb {

inline constexpr double twipsPerPixel = 15.0;

inline int px(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
inline double twips(int pixels) { return pixels * twipsPerPixel; }

inline QRect rect(double left, double top, double width, double height)
{
    return {px(left), px(top), px(width), px(height)};
}

inline void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(rect(left, top, width, height));
}

constexpr QColor color(std::uint32_t bbggrr)
{
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

inline constexpr std::uint32_t green = 0x00008000;
inline constexpr std::uint32_t yellow = 0x0000FFFF;
inline constexpr std::uint32_t brown = 0x00004080;
inline constexpr std::uint32_t white = 0x00FFFFFF;
inline constexpr std::uint32_t black = 0x00000000;
inline constexpr std::uint32_t lightGrey = 0x00C0C0C0;

// "MS Sans Serif" becomes the desktop's own sans-serif at the same point size.
QFont sansSerif(double pointSize, bool bold);

void setBackColor(QWidget* w, std::uint32_t bbggrr);
void setForeColor(QWidget* w, std::uint32_t bbggrr);

// CR LF is how the game breaks lines; Qt breaks on LF alone.
QString text(const std::string& s);

} // namespace vb
