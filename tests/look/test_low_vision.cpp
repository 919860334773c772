// SPDX-License-Identifier: GPL-3.0-or-later
// The game for a player who sees poorly, or plays on a dark or large-text
// desktop: every text reads in a light and a dark palette, a ring shows
// where the keyboard is at every stop of Tab, and the window grows with the
// desktop's font, no text cut off by its control. Contrast is the WCAG ratio,
// measured on the pixels the window draws; each test prints what it measured.
//
// Each ctest entry runs it on one desktop (see tests/CMakeLists.txt): pixel
// ratios 1, 1.5 and 2 at 96 dpi; the fonts alone at 120 and 144 dpi (Qt's
// scaling off, as some desktops run Qt), and at 144 dpi with Qt's scaling on;
// and qt6ct's dark "darker" scheme with a 15-pt font, skipped where qt6ct is
// not installed. The entry says what its desktop is:
//   CANTRELLO_DPI_GROWTH     how much the font's dots per inch alone should
//                            grow the design (1.5 for the fonts alone at 144)
//   CANTRELLO_DESKTOP_POINTS the desktop's general font (9 unless set)
//   CANTRELLO_DARK_DESKTOP   1: the desktop's palette is dark
// With CANTRELLO_SHOTS set, a picture of the window on that desktop after a
// race, the keyboard focus on the chosen bet, goes to that folder as
// <CANTRELLO_SHOTS_NAME>.png.
#include "BetPanel.h"
#include "Layout.h"
#include "Linguas.h"
#include "MoneyPanel.h"
#include "Rooms.h"
#include "RulesDialog.h"
#include "SettingsPortal.h"
#include "Translations.h"
#include "WindowHarness.h"
#include "desktop/ContrastRequest.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace cantrello;
using harness::bottomOfLastLine;
using harness::captionRoom;
using harness::textRoom;
using harness::translatedLanguages;
using harness::waitForModal;
using harness::Window;

namespace {

// the desktop font the design's sizes are for
constexpr qreal designPoints = 9;

qreal dpiGrowth() { return qEnvironmentVariable("CANTRELLO_DPI_GROWTH", "1").toDouble(); }
qreal desktopPoints() { return qEnvironmentVariable("CANTRELLO_DESKTOP_POINTS", "9").toDouble(); }
bool darkDesktop() { return qEnvironmentVariableIntValue("CANTRELLO_DARK_DESKTOP") == 1; }

// WCAG 2.2's relative luminance and contrast ratio
double luminance(const QColor& c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString rgb(const QColor& c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A text as drawn: its background, the colour most of the area has, and its
// ink, the colour that stands out from it most (the glyphs' cores, which
// antialiasing leaves whole).
struct TextColours {
    QColor background, ink;
    double ratio() const { return contrast(background, ink); }
};

TextColours textColours(const QImage& area)
{
    QMap<QRgb, int> count;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++count[area.pixel(x, y) | 0xff000000];
    TextColours found;
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            found.background = QColor(it.key());
        }
    found.ink = found.background;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (contrast(QColor(it.key()), found.background) > found.ratio())
            found.ink = QColor(it.key());
    return found;
}

// Breeze's dark colours on Fusion, as a dark desktop gives them
QPalette fusionDark()
{
    const QColor window(49, 54, 59), base(35, 38, 41), text(239, 240, 241);
    QPalette p(window, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::HighlightedText})
        p.setColor(role, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::Link, QColor(41, 128, 185));
    p.setColor(QPalette::PlaceholderText, QColor(189, 195, 199));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(99, 104, 109));
    return p;
}

// white on black with yellow marks, as a high-contrast desktop gives them
QPalette highContrast()
{
    QPalette p(Qt::white, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::white);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, Qt::black);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The application palette a row names, for the row's time: the desktop's
// own, the dark one above, or Fusion's light one.
class RowPalette {
public:
    explicit RowPalette(const QString& name) : saved_(QApplication::palette())
    {
        if (name == QLatin1String("Fusion dark"))
            QApplication::setPalette(fusionDark());
        else if (name == QLatin1String("high contrast"))
            QApplication::setPalette(highContrast());
        else if (name == QLatin1String("Fusion light"))
            QApplication::setPalette(QApplication::style()->standardPalette());
    }
    ~RowPalette() { QApplication::setPalette(saved_); }
    RowPalette(const RowPalette&) = delete;
    RowPalette& operator=(const RowPalette&) = delete;

private:
    QPalette saved_;
};

void addPaletteRows()
{
    QTest::addColumn<QString>("palette");
    QTest::newRow(darkDesktop() ? "desktop (dark)" : "desktop (light)") << "desktop";
    QTest::newRow("Fusion dark") << "Fusion dark";
}

// The desktop's general font at another size, as a desktop hands it to
// Qt, for the row's time; none: the desktop's as it is.
class RowFont {
public:
    explicit RowFont(qreal points) : saved_(QApplication::font())
    {
        if (points <= 0)
            return;
        QFont f = saved_;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~RowFont() { QApplication::setFont(saved_); }
    RowFont(const RowFont&) = delete;
    RowFont& operator=(const RowFont&) = delete;

private:
    QFont saved_;
};

void removeTranslations()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// After a race: bet 3 chosen, horse 2 first, so the place boxes show.
void runARace(const Window& w)
{
    w->betPanel()->button(2)->click();
    w.draw->drawNext({2, 1, 3});
    w->startButton()->click();
    w.finishRace();
}

// Tab from wherever the focus is until `target` has it, as a player does.
bool tabTo(QWidget* target)
{
    for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != target; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

QImage picture(QWidget* widget)
{
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The device pixels a logical rectangle of `window` touches.
QRect devicePixels(const QRect& logical, qreal r)
{
    return QRect(QPoint(int(std::floor(logical.left() * r)), int(std::floor(logical.top() * r))),
                 QPoint(int(std::ceil((logical.x() + logical.width()) * r)) - 1,
                        int(std::ceil((logical.y() + logical.height()) * r)) - 1));
}

QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

void keepShot(const QImage& shot, const QString& what = {})
{
    const QString out = qEnvironmentVariable("CANTRELLO_SHOTS");
    if (out.isEmpty())
        return;
    QVERIFY(QDir().mkpath(out));
    const QString path =
        QStringLiteral("%1/%2%3.png")
            .arg(out, qEnvironmentVariable("CANTRELLO_SHOTS_NAME", "desktop"), what);
    QVERIFY2(shot.save(path), qPrintable(path));
}

// What the ring round a control measures, at its weakest place.
struct Ring {
    int positions = 0;                              // across the side, every device pixel
    int missing = 0;                                // of which no band of the ring was found
    QPoint firstMissing;                            // device pixel where the walk started
    int thinnest = std::numeric_limits<int>::max(); // device pixels
    double weakestChange = std::numeric_limits<double>::max(); // focused against unfocused
    double weakestEdge = std::numeric_limits<double>::max();   // against what lies next to it
};

// Walks from each pixel along one side of `control` (device pixels),
// outward, or inward for a ring inside its edge, up to `reach` pixels, and
// looks for a band of one colour at least `thickness` pixels thick whose
// every pixel stands out by 3:1 from the same pixel without the focus and
// whose colour stands out by 3:1 from the pixels on either side of it. Of
// the bands that do, the one that stands out most counts.
void measureSide(const QImage& focused, const QImage& unfocused, const QRect& control, int side,
                 bool inward, int reach, int thickness, int corner, Ring& ring)
{
    const bool horizontal = side == 0 || side == 2; // top, bottom
    const int from = (horizontal ? control.left() : control.top()) + corner;
    const int to = (horizontal ? control.right() : control.bottom()) - corner;
    for (int along = from; along <= to; ++along) {
        // the walk, from the control's edge away from it or into it
        std::vector<QPoint> walk;
        for (int step = 0; step < reach; ++step) {
            const int out = inward ? -step : 1 + step; // how far outside the edge
            QPoint p;
            switch (side) {
            case 0:
                p = QPoint(along, control.top() - out);
                break;
            case 1:
                p = QPoint(control.right() + out, along);
                break;
            case 2:
                p = QPoint(along, control.bottom() + out);
                break;
            default:
                p = QPoint(control.left() - out, along);
                break;
            }
            if (!focused.rect().contains(p))
                break;
            walk.push_back(p);
        }
        ++ring.positions;
        int bestThickness = 0;
        double bestChange = 0, bestEdge = 0;
        for (std::size_t start = 0; start < walk.size();) {
            const QRgb colour = focused.pixel(walk[start]);
            std::size_t end = start;
            double change = std::numeric_limits<double>::max();
            while (end < walk.size() && focused.pixel(walk[end]) == colour) {
                change =
                    std::min(change, contrast(QColor(colour), QColor(unfocused.pixel(walk[end]))));
                ++end;
            }
            double edge = std::numeric_limits<double>::max();
            if (start > 0)
                edge = std::min(edge,
                                contrast(QColor(colour), QColor(focused.pixel(walk[start - 1]))));
            if (end < walk.size())
                edge = std::min(edge, contrast(QColor(colour), QColor(focused.pixel(walk[end]))));
            const int length = int(end - start);
            if (length >= thickness && change >= 3 && edge >= 3 &&
                std::min(change, edge) > std::min(bestChange, bestEdge)) {
                bestThickness = length;
                bestChange = change;
                bestEdge = edge;
            }
            start = end;
        }
        if (bestThickness == 0) {
            if (ring.missing++ == 0)
                ring.firstMissing = walk.empty() ? QPoint() : walk.front();
            continue;
        }
        ring.thinnest = std::min(ring.thinnest, bestThickness);
        ring.weakestChange = std::min(ring.weakestChange, bestChange);
        ring.weakestEdge = std::min(ring.weakestEdge, bestEdge);
    }
}

QRect circleIn(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
}

// "needs W x H, has W x H" when `needs` does not fit `room`; empty when it does
QString cut(const QSize& needs, const QSize& room)
{
    if (needs.width() <= room.width() && needs.height() <= room.height())
        return {};
    return QStringLiteral("needs %1 x %2 px, has %3 x %4")
        .arg(needs.width())
        .arg(needs.height())
        .arg(room.width())
        .arg(room.height());
}

} // namespace

class TestLowVision : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { removeTranslations(); }

    void everyTextReads_data();
    void everyTextReads();
    void fieldLooksTheSameInEveryPalette();
    void betCirclesStandOut_data();
    void betCirclesStandOut();

    void focusShowsAtEveryStop_data();
    void focusShowsAtEveryStop();
    void dialogButtonsShowTheirFocus_data();
    void dialogButtonsShowTheirFocus();
    void noRingUntilTheKeyboardMoves();

    void highContrastWhenTheDesktopAsks_data();
    void highContrastWhenTheDesktopAsks();
    void contrastFollowsTheDesktop();

    void designGrowsWithTheDesktopFont_data();
    void designGrowsWithTheDesktopFont();
    void menuBarKeepsTheDesktopMenuFont_data();
    void menuBarKeepsTheDesktopMenuFont();
    void nothingIsCutOff_data();
    void nothingIsCutOff();
};

void TestLowVision::initTestCase()
{
    QApplication::setApplicationName("Cantrello");
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    if (darkDesktop()) {
        // qt6ct's font is the sign that its platform theme is in place
        if (QApplication::font().pointSizeF() != desktopPoints())
            QSKIP("qt6ct's platform theme did not load (apt-get install qt6ct): its dark "
                  "desktop is not tried");
        QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 128,
                 "qt6ct loaded, but its palette is not dark: is its darker scheme installed?");
    }
    QCOMPARE(QApplication::font().pointSizeF(), desktopPoints());
    QVERIFY2(!translatedLanguages().isEmpty(), "CANTRELLO_LINGUAS names no list of languages");
    // the dots per inch the fonts see, which the entry set
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96 * dpiGrowth());
}

// Every text reads in every palette

void TestLowVision::everyTextReads_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("least"); // the least contrast allowed
    const QString palettes[] = {"desktop", "Fusion dark"};
    for (const QString& palette : palettes) {
        const QString name =
            palette == "desktop" ? (darkDesktop() ? "dark desktop" : "light desktop") : palette;
        const auto row = [&](const char* text, double least) {
            QTest::addRow("%s, %s", qPrintable(name), text) << palette << text << least;
        };
        // the rules black on their grey, as designed; the rest at least
        // WCAG's 4.5:1 for text: the desktop's own colours, and the
        // design's where they reach it (the design's green with its black,
        // white and brown digits and titles is the field's, and stays as it
        // is in every palette: see fieldLooksTheSameInEveryPalette)
        row("rules", 7);
        row("rules' OK", 4.5);
        row("menu bar", 4.5);
        row("Start", 4.5);
        row("place 2", 4.5);
        row("bankroll figure", 4.5);
    }
}

void TestLowVision::everyTextReads()
{
    QFETCH(QString, palette);
    QFETCH(QString, text);
    QFETCH(double, least);
    const RowPalette desktop(palette);
    Window w;
    runARace(w);
    QImage area;
    if (text.startsWith("rules")) {
        w->showRules();
        auto* rules = waitForModal<RulesDialog>();
        QVERIFY(rules);
        // OK's caption where the style writes it, within its frame
        area =
            text == "rules"
                ? picture(rules->text()->viewport())
                : picture(rules->okButton())
                      .copy(devicePixels(captionRoom(rules->okButton()), w->devicePixelRatioF()));
        rules->close();
    } else if (text == "menu bar") {
        area = picture(w->menuBar());
    } else if (text == "Start") {
        area = picture(w->startButton());
    } else if (text == "place 2") {
        area = picture(w->placeBox(1));
    } else {
        area = picture(w->moneyPanel()->figure());
    }
    const TextColours colours = textColours(area);
    qInfo("%s: ink %s on %s, %.2f:1", qPrintable(text), qPrintable(rgb(colours.ink)),
          qPrintable(rgb(colours.background)), colours.ratio());
    QVERIFY2(colours.ratio() >= least,
             qPrintable(QStringLiteral("%1:1, less than %2:1").arg(colours.ratio()).arg(least)));
}

void TestLowVision::fieldLooksTheSameInEveryPalette()
{
    // The field is the game's own: its green, the horses, the start lines,
    // the bets with their circles and digits, the notes and the figure come
    // out the same on a dark desktop as on a light one. The place boxes
    // alone are the desktop's text boxes, in its colours.
    const auto field = [](const QString& palette) {
        const RowPalette desktop(palette);
        Window w;
        runARace(w);
        QImage shown = picture(w->field());
        QPainter painter(&shown);
        for (int n = 0; n < horseCount; ++n)
            painter.fillRect(devicePixels(w->placeBox(n)->geometry(), w->devicePixelRatioF()),
                             Qt::magenta);
        return shown;
    };
    const QImage light = field("Fusion light");
    for (const QString palette : {"desktop", "Fusion dark"}) {
        const QImage other = field(palette);
        QCOMPARE(other.size(), light.size());
        for (int y = 0; y < light.height(); ++y)
            for (int x = 0; x < light.width(); ++x)
                if (other.pixel(x, y) != light.pixel(x, y))
                    QFAIL(qPrintable(
                        QStringLiteral("%1: device pixel (%2, %3) is %4, %5 in Fusion's "
                                       "light palette")
                            .arg(palette)
                            .arg(x)
                            .arg(y)
                            .arg(rgb(QColor(other.pixel(x, y))), rgb(QColor(light.pixel(x, y))))));
    }
}

void TestLowVision::betCirclesStandOut_data() { addPaletteRows(); }

void TestLowVision::betCirclesStandOut()
{
    // each circle light on the green, the chosen one's mark dark in it
    QFETCH(QString, palette);
    const RowPalette desktop(palette);
    Window w;
    w->betPanel()->button(3)->click();
    const qreal r = w->devicePixelRatioF();
    const QImage bets = picture(w->betPanel());
    for (int bet = 0; bet < betCount; ++bet) {
        const QAbstractButton* button = w->betPanel()->button(bet);
        const QRect circle = circleIn(button).translated(button->pos());
        const QImage inside = bets.copy(devicePixels(circle, r));
        // the fill: the commonest colour of the circle but the field's
        QMap<QRgb, int> count;
        for (int y = 0; y < inside.height(); ++y)
            for (int x = 0; x < inside.width(); ++x)
                if (QColor(inside.pixel(x, y)) != layout::fieldGreen)
                    ++count[inside.pixel(x, y)];
        QVERIFY(!count.isEmpty());
        QRgb fill = count.firstKey();
        for (auto it = count.cbegin(); it != count.cend(); ++it)
            if (it.value() > count[fill])
                fill = it.key();
        const double againstField = contrast(QColor(fill), layout::fieldGreen);
        qInfo("bet %d: circle %s on the green, %.2f:1", bet + 1, qPrintable(rgb(QColor(fill))),
              againstField);
        QVERIFY2(againstField >= 3,
                 qPrintable(QString("bet %1: %2:1").arg(bet + 1).arg(againstField)));
        if (!button->isChecked())
            continue;
        const QPointF middle = (QRectF(circle).center()) * r;
        const QColor mark(bets.pixel(middle.toPoint()));
        const double againstFill = contrast(mark, QColor(fill));
        qInfo("bet %d, chosen: mark %s in the circle, %.2f:1", bet + 1, qPrintable(rgb(mark)),
              againstFill);
        QVERIFY2(againstFill >= 3, qPrintable(QString("mark %1:1").arg(againstFill)));
        QVERIFY2(luminance(mark) < luminance(QColor(fill)), "the mark is lighter than its circle");
    }
}

// A focus that shows at every stop

void TestLowVision::focusShowsAtEveryStop_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("stop");
    const QString palettes[] = {"desktop", "Fusion dark"};
    for (const QString& palette : palettes)
        for (const char* stop :
             {"field", "start", "place 1", "place 2", "place 3", "chosen bet", "figure"})
            QTest::addRow("%s, %s", qPrintable(palette), stop) << palette << stop;
}

void TestLowVision::focusShowsAtEveryStop()
{
    // WCAG 2.2's focus appearance: round the control a band at least 2
    // device-independent pixels thick, standing out by 3:1 from the same
    // pixels without the focus and from what lies next to it
    QFETCH(QString, palette);
    QFETCH(QString, stop);
    const RowPalette desktop(palette);
    Window w;
    runARace(w);
    QWidget* target = harness::control(*w.window, stop);
    QVERIFY(target);
    // as the window opened: the focus on the field, but never moved by keys
    QCOMPARE(QApplication::focusWidget(), w->field());
    QCoreApplication::sendPostedEvents();
    const QImage unfocused = picture(w.window.get());
    if (stop == "field")
        QTest::keyClick(w->field(), Qt::Key_Tab); // off it, to come round again
    QVERIFY2(tabTo(target), "Tab never reached the stop");
    QCoreApplication::sendPostedEvents();
    const QImage focused = picture(w.window.get());
    if (stop == "chosen bet" && palette == "desktop")
        keepShot(focused);

    const qreal r = w->devicePixelRatioF();
    const qreal growth = qreal(w->field()->width()) / layout::windowClientSize.width();
    const QRect control = devicePixels(inWindow(target), r);
    const bool inward = target == w->field(); // the field fills the window
    const int thickness = qCeil(2 * r - 1e-9);
    const int reach = qCeil(8 * growth * r);
    Ring ring;
    for (int side = 0; side < 4; ++side)
        measureSide(focused, unfocused, control, side, inward, reach, thickness, inward ? reach : 0,
                    ring);
    qInfo("%s: %d of %d places ringed, at least %.1f px thick, %.2f:1 against the unfocused "
          "pixels, %.2f:1 against its neighbours",
          qPrintable(stop), ring.positions - ring.missing, ring.positions, ring.thinnest / r,
          ring.weakestChange, ring.weakestEdge);
    QVERIFY2(ring.missing == 0,
             qPrintable(QStringLiteral("no ring at %1 of %2 places round it, the first from "
                                       "device pixel (%3, %4)")
                            .arg(ring.missing)
                            .arg(ring.positions)
                            .arg(ring.firstMissing.x())
                            .arg(ring.firstMissing.y())));
}

void TestLowVision::dialogButtonsShowTheirFocus_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("dialog");
    for (const char* palette : {"desktop", "Fusion dark", "high contrast"})
        for (const char* dialog : {"rules", "end of game"})
            QTest::addRow("%s, %s", palette, dialog) << palette << dialog;
}

void TestLowVision::dialogButtonsShowTheirFocus()
{
    // OK in each dialog, as the window's stops: a band inside its edge, on
    // all four sides, once the keyboard has moved the focus in the dialog
    QFETCH(QString, palette);
    QFETCH(QString, dialog);
    const RowPalette desktop(palette);
    Window w;
    QDialog* box = nullptr;
    QAbstractButton* ok = nullptr;
    if (dialog == "rules") {
        w->showRules();
        auto* rules = waitForModal<RulesDialog>();
        box = rules;
        ok = rules ? rules->okButton() : nullptr;
    } else {
        auto* message = w.playLastRace(1, {2, 3, 1}); // bet 1 names none of them: $0
        box = message;
        ok = message ? message->button(QMessageBox::Ok) : nullptr;
    }
    QVERIFY(box && ok);
    QCOMPARE(QApplication::focusWidget(), ok);
    QCoreApplication::sendPostedEvents();
    const QImage unfocused = picture(box);
    // away and back by Tab, or to the same button where it is the only stop
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() != ok)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QCoreApplication::sendPostedEvents();
    const QImage focused = picture(box);
    box->close();

    const qreal r = box->devicePixelRatioF();
    const QRect button = devicePixels(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()), r);
    const int thickness = qCeil(2 * r - 1e-9);
    const int reach = qCeil(8 * r);
    Ring ring;
    for (int side = 0; side < 4; ++side)
        measureSide(focused, unfocused, button, side, true, reach, thickness, reach, ring);
    qInfo("%s: %d of %d places ringed, at least %.1f px thick, %.2f:1 against the unfocused "
          "pixels",
          qPrintable(dialog), ring.positions - ring.missing, ring.positions, ring.thinnest / r,
          ring.weakestChange);
    QVERIFY2(ring.missing == 0, qPrintable(QStringLiteral("no ring at %1 of %2 places, the "
                                                          "first from device pixel (%3, %4)")
                                               .arg(ring.missing)
                                               .arg(ring.positions)
                                               .arg(ring.firstMissing.x())
                                               .arg(ring.firstMissing.y())));
}

void TestLowVision::noRingUntilTheKeyboardMoves()
{
    // at start, and after a click, the focus shows as the design has it:
    // the ring waits for the keyboard, as the style's own focus cues do
    Window w;
    runARace(w);
    QCoreApplication::sendPostedEvents();
    const QImage atStart = picture(w.window.get());
    QTest::mouseClick(w->placeBox(0), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->placeBox(0));
    QCoreApplication::sendPostedEvents();
    const QImage clicked = picture(w.window.get());
    const QRect box = devicePixels(inWindow(w->placeBox(0)), w->devicePixelRatioF());
    // round the box, not in it: the style marks a focused text box itself
    const QRect around = box.adjusted(-8, -8, 8, 8);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!box.contains(x, y) && atStart.pixel(x, y) != clicked.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) changed").arg(x).arg(y)));
}

// Higher contrast when the desktop asks for it

namespace {
harness::PrivateSessionBus* sessionBus = nullptr; // the process's, from main()

// The settings portal on the process's private bus, saying `contrast`; null
// (the test skipped) where no bus could start.
std::unique_ptr<QObject> portalSaying(uint contrast, harness::SettingsPortal** portal)
{
    *portal = nullptr;
    if (!sessionBus || sessionBus->address().isEmpty())
        return nullptr;
    auto home = std::make_unique<QObject>();
    *portal = new harness::SettingsPortal(home.get(), QString::fromLatin1(sessionBus->address()));
    if (!(*portal)->registered())
        return nullptr;
    (*portal)->setContrast(contrast);
    return home;
}

// Waits until the window has the desktop's answer, as the test expects it.
bool contrastIs(const Window& w, bool high)
{
    const auto* request = w->findChild<ContrastRequest*>();
    return request && QTest::qWaitFor([&] { return request->high() == high; }, 30000);
}
} // namespace

void TestLowVision::highContrastWhenTheDesktopAsks_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"Bets", "Money", "horse 1's digits", "horse 2's digits",
                             "horse 3's digits", "bankroll figure", "a note's $10"})
        QTest::newRow(text) << text;
}

void TestLowVision::highContrastWhenTheDesktopAsks()
{
    // every text on the field 7:1 against what is behind it, the horses'
    // digits still in their horses' colours
    QFETCH(QString, text);
    harness::SettingsPortal* portal = nullptr;
    const auto home = portalSaying(1, &portal);
    if (!home)
        QSKIP("no private session bus for the settings portal (dbus-daemon)");
    Window w;
    QVERIFY2(contrastIs(w, true), "the window never took the portal's answer");
    runARace(w);
    QCoreApplication::sendPostedEvents();
    if (text == "Bets")
        keepShot(picture(w.window.get()), "-high-contrast");
    const qreal r = w->devicePixelRatioF();
    const layout::Scale scale = layout::Scale::ofDesktop();
    QImage area;
    QColor ink; // what the text must be drawn in, where the design says
    if (text == "Bets" || text == "Money") {
        QGroupBox* panel = text == "Bets" ? static_cast<QGroupBox*>(w->betPanel())
                                          : static_cast<QGroupBox*>(w->moneyPanel());
        QCOMPARE(harness::titleOf(panel), text);
        area = picture(panel).copy(devicePixels(harness::titleRoom(panel), r));
    } else if (text.startsWith("horse")) {
        const int horse = text.mid(6, 1).toInt() - 1;
        // bet 6's row for that horse
        const QRect cell =
            scale.toPixels({layout::betDigitLeft + layout::betPitch * 5, layout::betDigitTop[horse],
                            layout::betDigitWidth, layout::betDigitHeight});
        area = picture(w->betPanel()).copy(devicePixels(cell, r));
        ink = layout::horseColour[horse];
    } else if (text == "bankroll figure") {
        area = picture(w->moneyPanel()->figure());
    } else {
        // within the first note's outline, in the first column
        const QRect column = layout::gaugeColumnRect(0, notesPerColumn, scale);
        const QRect inside(column.topLeft() +
                               scale.toPixels(layout::toTwips(3), layout::toTwips(4)),
                           scale.toPixels(QSize(17, 7)));
        area = picture(w->moneyPanel()).copy(devicePixels(inside, r));
    }
    const TextColours colours = textColours(area);
    qInfo("%s: ink %s on %s, %.2f:1", qPrintable(text), qPrintable(rgb(colours.ink)),
          qPrintable(rgb(colours.background)), colours.ratio());
    QVERIFY2(colours.ratio() >= 7, qPrintable(QStringLiteral("%1:1").arg(colours.ratio())));
    if (!ink.isValid())
        return;
    // still told apart by its colour: nearer its own horse's than another's
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    for (const QColor& other : layout::horseColour)
        QVERIFY2(other == ink || distance(colours.ink, ink) < distance(colours.ink, other),
                 qPrintable(QStringLiteral("%1 is nearer %2 than %3")
                                .arg(rgb(colours.ink), rgb(other), rgb(ink))));
}

void TestLowVision::contrastFollowsTheDesktop()
{
    // The design, pixel for pixel, while the desktop asks for nothing; the
    // chips as soon as it asks, while the game runs; and the design again
    // when it stops asking.
    const auto field = [](const Window& w) {
        QCoreApplication::sendPostedEvents();
        return picture(w->field());
    };
    QImage design;
    {
        Window unasked; // no portal on the bus yet
        design = field(unasked);
    }
    harness::SettingsPortal* portal = nullptr;
    const auto home = portalSaying(0, &portal);
    if (!home)
        QSKIP("no private session bus for the settings portal (dbus-daemon)");
    Window w;
    QCOMPARE(field(w), design);
    portal->setContrast(1);
    QVERIFY2(contrastIs(w, true), "the window did not follow the desktop's change");
    QVERIFY2(field(w) != design, "higher contrast looks as designed");
    portal->setContrast(0);
    QVERIFY2(contrastIs(w, false), "the window did not follow the desktop back");
    QCOMPARE(field(w), design);
}

// The desktop's font size followed

void TestLowVision::designGrowsWithTheDesktopFont_data()
{
    QTest::addColumn<qreal>("points"); // the desktop's general font; 0: as it is
    QTest::newRow("the desktop's own font") << qreal(0);
    QTest::newRow("9 pt, as designed for") << qreal(9);
    QTest::newRow("12 pt") << qreal(12);
    QTest::newRow("15 pt") << qreal(15);
}

void TestLowVision::designGrowsWithTheDesktopFont()
{
    // the window, its fonts and the rules points / 9 of their designed size,
    // and as much again as the font's dots per inch alone grow its text;
    // the window's pixels and the fonts' rounded to whole pixels
    QFETCH(qreal, points);
    const RowFont general(points);
    const qreal fontDpi = 96 * dpiGrowth();
    const qreal growth = (points > 0 ? points : desktopPoints()) * fontDpi / (designPoints * 96);
    // the design's text, grown, in whole pixels rounded down so that it
    // stays within its grown control
    const auto grownPoints = [&](qreal design) {
        return std::floor(design * 96 / 72 * growth + 1e-9) * 72 / fontDpi;
    };
    const auto grown = [&](layout::TwipsRect t) {
        const auto px = [&](layout::Twips v) { return qRound(v * growth / layout::twipsPerPixel); };
        return QRect(px(t.left), px(t.top), px(t.width), px(t.height));
    };
    const auto grownSize = [&](QSize design) {
        return QSize(qRound(design.width() * growth), qRound(design.height() * growth));
    };
    const auto pointsOf = [](const QWidget* widget) { return widget->font().pointSizeF(); };

    Window w;
    QCOMPARE(w->field()->size(), grownSize(layout::windowClientSize));
    QCOMPARE(w->startButton()->geometry(), grown(layout::startButton));
    QCOMPARE(w->placeBox(2)->geometry(), grown({layout::placeBoxLeft, layout::laneTop[2],
                                                layout::placeBoxWidth, layout::horseHeight}));
    QCOMPARE(w->betPanel()->geometry(), grown(layout::betPanel));
    QCOMPARE(w->betPanel()->button(5)->geometry(),
             grown({layout::betButtonLeft + 5 * layout::betPitch, layout::betButtonTop,
                    layout::betButtonSide, layout::betButtonSide}));
    QCOMPARE(w->moneyPanel()->geometry(), grown(layout::moneyPanel));
    QCOMPARE(w->moneyPanel()->figure()->geometry(), grown(layout::moneyFigure));
    // the bets' circles: the style's own, grown with the font as their boxes
    const QRadioButton plain;
    const int styleCircle =
        plain.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &plain);
    const int circle = qRound(styleCircle * (points > 0 ? points : desktopPoints()) / designPoints);
    QCOMPARE(circleIn(w->betPanel()->button(5)).size(), QSize(circle, circle));
    QCOMPARE(pointsOf(w->field()), grownPoints(layout::windowPoints));
    QCOMPARE(pointsOf(w->startButton()), grownPoints(layout::windowPoints));
    QCOMPARE(pointsOf(w->placeBox(0)), grownPoints(layout::placePoints));
    QCOMPARE(pointsOf(w->moneyPanel()->figure()), grownPoints(layout::figurePoints));

    // the art drawn for its grown size, not blown up: horse 2 in its lane,
    // waiting, exactly as its picture renders at that size (its lane's top
    // lands on a whole device pixel at every size a test grows it to)
    const qreal r = w->devicePixelRatioF();
    const QRect lane = grown({0, layout::laneTop[1], layout::horseWidth, layout::horseHeight});
    const QImage field = picture(w->field());
    const QRect shown(QPoint(qRound(lane.x() * r), qRound(lane.y() * r)),
                      QSize(int(std::floor(lane.width() * r)), int(std::floor(lane.height() * r))));
    QSvgRenderer svg(QStringLiteral(":/art/horse2-0.svg"));
    const QSizeF drawn = QSizeF(106, 61) * growth * r;
    QImage art(qCeil(drawn.width()), qCeil(drawn.height()), QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::transparent);
    QPainter svgPainter(&art);
    svg.render(&svgPainter, QRectF(QPointF(0, 0), drawn));
    svgPainter.end();
    QImage onGreen(shown.size(), QImage::Format_ARGB32_Premultiplied);
    onGreen.fill(layout::fieldGreen);
    QPainter painter(&onGreen);
    painter.drawPixmap(0, 0, QPixmap::fromImage(art));
    painter.end();
    onGreen = onGreen.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(field.copy(shown) == onGreen, "horse 2 is not its picture drawn at the grown size");

    w->showRules();
    auto* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QCOMPARE(rules->size(), grownSize(layout::rulesDialogSize));
    QCOMPARE(pointsOf(rules->text()), grownPoints(layout::rulesPoints));
    QCOMPARE(pointsOf(rules->okButton()), grownPoints(layout::windowPoints));
    rules->close();
}

void TestLowVision::menuBarKeepsTheDesktopMenuFont_data() { designGrowsWithTheDesktopFont_data(); }

void TestLowVision::menuBarKeepsTheDesktopMenuFont()
{
    // The bar's titles in the desktop's menu font, as its menus drop in it,
    // in the proportion of the window's own text to the desktop's general
    // font: exactly the design's on a desktop of its fonts, and growing with
    // the desktop's menus rather than the game's forced sizes.
    QFETCH(qreal, points);
    const RowFont general(points);
    Window w;
    QMenuBar* bar = w->menuBar();
    const QFont menus = QApplication::font(bar);
    QCOMPARE(bar->font().family(), menus.family());
    QCOMPARE(bar->font().bold(), menus.bold());
    const qreal fontDpi = 96 * dpiGrowth();
    const qreal inProportion = menus.pointSizeF() * layout::windowPoints / designPoints;
    QCOMPARE(bar->font().pointSizeF(),
             std::floor(inProportion * fontDpi / 72 + 1e-9) * 72 / fontDpi);
    QCOMPARE(bar->actions().first()->menu()->font(),
             QApplication::font(bar->actions().first()->menu()));
}

void TestLowVision::nothingIsCutOff_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("language");
    QTest::newRow("Start") << "Start"
                           << "en_US";
    QTest::newRow("$1000") << "$1000"
                           << "en_US";
    QTest::newRow("bet circles") << "bet circles"
                                 << "en_US";
    QTest::newRow("place digits") << "place digits"
                                  << "en_US";
    for (const QString& language : QStringList{"en"} + translatedLanguages()) {
        QTest::addRow("rules above OK, %s", qPrintable(language)) << "rules" << language;
        QTest::addRow("OK, %s", qPrintable(language)) << "OK" << language;
    }
}

void TestLowVision::nothingIsCutOff()
{
    // each text measured in its font against the room its control gives it
    QFETCH(QString, what);
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    Window w;
    QString cutOff;
    if (what == "Start") {
        QPushButton* start = w->startButton();
        cutOff = cut(QFontMetrics(start->font()).size(Qt::TextShowMnemonic, start->text()),
                     captionRoom(start).size());
    } else if (what == "$1000") {
        // what the figure shows as a race wins the game
        QLineEdit* figure = w->moneyPanel()->figure();
        w->moneyPanel()->showMoney(Money(100));
        QCOMPARE(figure->text(), QString("$1000"));
        const QFontMetrics metrics(figure->font());
        cutOff = cut(QSize(metrics.horizontalAdvance(figure->text()), metrics.height()),
                     textRoom(figure).size());
    } else if (what == "bet circles") {
        for (int bet = 0; bet < betCount && cutOff.isEmpty(); ++bet) {
            const QAbstractButton* button = w->betPanel()->button(bet);
            // the first button is shorter than its circle by design; the
            // circle must still fit across it
            const QSize circle = circleIn(button).size();
            const QSize room(button->width(), bet == 0 ? circle.height() : button->height());
            if (const QString c = cut(circle, room); !c.isEmpty())
                cutOff = QStringLiteral("bet %1: %2").arg(bet + 1).arg(c);
        }
    } else if (what == "place digits") {
        for (int n = 0; n < horseCount && cutOff.isEmpty(); ++n) {
            const QLineEdit* box = w->placeBox(n);
            const QFontMetrics metrics(box->font());
            for (const QString digit : {"1", "2", "3"})
                if (const QString c = cut(QSize(metrics.horizontalAdvance(digit), metrics.height()),
                                          textRoom(box).size());
                    !c.isEmpty())
                    cutOff = QStringLiteral("place %1, \"%2\": %3").arg(n + 1).arg(digit, c);
        }
    } else {
        w->showRules();
        auto* rules = waitForModal<RulesDialog>();
        QVERIFY(rules);
        if (what == "rules") {
            const int lastLine = bottomOfLastLine(*rules);
            const int ok = rules->okButton()->geometry().top();
            qInfo("the last line ends at y = %d, OK begins at y = %d", lastLine, ok);
            if (ok - lastLine < harness::roomAboveOk)
                cutOff = QStringLiteral("the last line ends %1 px above OK, less than %2")
                             .arg(ok - lastLine)
                             .arg(harness::roomAboveOk);
        } else {
            QPushButton* button = rules->okButton();
            cutOff = cut(QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text()),
                         captionRoom(button).size());
        }
        rules->close();
    }
    QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff));
}

// QTEST_MAIN has the styles take 96 dots per inch whatever the fonts' are;
// this test is about the fonts' dots per inch, so it runs as the game does
int main(int argc, char** argv)
{
    // before anything in the process asks for the session bus
    harness::PrivateSessionBus bus;
    sessionBus = &bus;
    QApplication application(argc, argv);
    TestLowVision test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_low_vision.moc"
