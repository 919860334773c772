// SPDX-License-Identifier: GPL-3.0-or-later
// The whole window in every state a player meets, pixel for pixel as the
// pictures kept in tests/look/reference/qt<major>.<minor>/ show it, at the device
// pixel ratio QT_SCALE_FACTOR sets (run at 1, 1.5 and 2). A state's picture is
// the main window with every window it shows over it (the rules, the
// end-of-game message, an open menu) painted where it stands.
//
// Each state is built twice, each time in a fresh window, and must come out
// the same both times before it is compared. On a difference the test names
// the pixels and saves the actual picture and a difference picture (the
// differing pixels red over a faded copy) in CANTRELLO_PICTURE_DIFFS.
//
// With CANTRELLO_REFRESH_PICTURES=1 it writes the pictures instead (only those
// whose pixels changed, and removes any of its ratio that no state names):
// tools/refresh-pictures.sh does that, for a change to the look that is meant.
#include "BetPanel.h"
#include "Layout.h"
#include "MoneyPanel.h"
#include "RulesDialog.h"
#include "Translations.h"
#include "WindowHarness.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>

#include <array>
#include <vector>

using namespace cantrello;
using harness::control;
using harness::waitForModal;
using harness::Window;

namespace {

// One state of the window, as a player reaches it.
struct Scene {
    const char* name;
    const char* language = nullptr;  // installed before the window opens; English otherwise
    int bet = 0;                     // chosen first, 0..5
    int money = 0;                   // the bankroll, in $10 units, set before the race; 0 keeps $200
    Places order{0, 0, 0};           // a race drawing this order; none when 0
    std::array<int, 3> strides{};    // the race stops with each lane this far; zeros: run to the end
    const char* focus = nullptr;     // Tab from the field until this stop has the focus
    const char* open = nullptr;      // "rules" (F1), "message" (the game's end), or a menu's title
};

// Bet 3 names horse 1 second, horse 2 first and horse 3 third.
constexpr Places bet3Order{2, 1, 3};

const Scene scenes[] = {
    {.name = "start"},
    {.name = "after-race", .bet = 2, .order = bet3Order},
    // horse 2, the winner, at its 11th stride of 200 ms; horse 3 (220 ms)
    // at its 10th, horse 1 (230 ms) at its 9th
    {.name = "mid-race", .bet = 2, .order = {3, 1, 2}, .strides = {9, 11, 10}},
    {.name = "focus-field", .focus = "field"},
    {.name = "focus-start", .focus = "start"},
    {.name = "focus-place-1", .bet = 2, .order = bet3Order, .focus = "place 1"},
    {.name = "focus-bet-4", .bet = 3, .focus = "bet 4"},
    {.name = "focus-figure", .focus = "figure"},
    {.name = "rules", .open = "rules"},
    {.name = "rules-de", .language = "de_DE", .open = "rules"},
    {.name = "rules-fr", .language = "fr_FR", .open = "rules"},
    // $990 and bet 1 on the order it names: $1060
    {.name = "won", .money = 99, .order = {1, 2, 3}, .open = "message"},
    // $10 and bet 1, which this order pays nothing: $0
    {.name = "lost", .money = 1, .order = {2, 3, 1}, .open = "message"},
    {.name = "game-menu", .open = "Game"},
    {.name = "help-menu", .open = "Help"},
};

qreal ratio() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

QString qtRelease() { return QStringLiteral("qt%1.%2").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR); }

// The pictures of the Qt release this test is built with.
QDir pictureFolder() { return QDir(qEnvironmentVariable("CANTRELLO_PICTURES") + '/' + qtRelease()); }

QString fileName(const QString& scene)
{
    return QStringLiteral("%1-at-%2x.png").arg(scene, QString::number(ratio()));
}

bool refreshing() { return qEnvironmentVariableIntValue("CANTRELLO_REFRESH_PICTURES") == 1; }

// The main window and every other window that shows, each where it stands
// relative to the main window, on a canvas holding them all, in device
// pixels; what no window covers stays transparent. Popups go on top.
QImage wholeWindow(QWidget* main)
{
    const qreal r = ratio();
    const QPoint origin = (QPointF(main->geometry().topLeft()) * r).toPoint();
    std::vector<QWidget*> shown{main};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != main && top->isVisible() && top->windowType() != Qt::Popup)
            shown.push_back(top);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != main && top->isVisible() && top->windowType() == Qt::Popup)
            shown.push_back(top);

    std::vector<std::pair<QPoint, QImage>> layers;
    QRect canvas;
    for (QWidget* top : shown) {
        QImage grab = top->grab().toImage();
        grab.setDevicePixelRatio(1);
        const QPoint at = (QPointF(top->geometry().topLeft()) * r).toPoint() - origin;
        canvas |= QRect(at, grab.size());
        layers.emplace_back(at, grab);
    }
    QImage picture(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const auto& [at, grab] : layers)
        painter.drawImage(at - canvas.topLeft(), grab);
    painter.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// Takes the race clock on stride by stride, as the window's timer would,
// until each lane has run at least the strides named.
void runUntil(const Window& w, const std::array<int, 3>& strides)
{
    const auto behind = [&] {
        for (int n = 0; n < horseCount; ++n)
            if (w.game().lane(n).running && w.game().lane(n).strides < strides[n])
                return true;
        return false;
    };
    w.stepWhile(behind);
}

void removeTranslations()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// Builds the scene in a fresh window and returns its picture; null when the
// scene could not be reached (the test has failed then).
QImage render(const Scene& scene)
{
    if (scene.language)
        installTranslations(QLocale(scene.language));
    QImage picture;
    [&] {
        Window w;
        w->betPanel()->button(scene.bet)->click();
        if (scene.money)
            GameSeam::setMoney(w.game(), Money(scene.money));
        if (scene.order[0]) {
            w.draw->drawNext(scene.order);
            w->startButton()->click();
            if (scene.strides[0]) {
                runUntil(w, scene.strides);
                for (int n = 0; n < horseCount; ++n)
                    QCOMPARE(w.game().lane(n).strides, scene.strides[n]);
            } else {
                w.finishRace();
            }
        }
        if (scene.focus) {
            QWidget* stop = control(*w.window, scene.focus);
            QVERIFY(stop);
            // round from the field, where the focus starts, as a player tabs
            for (int tabs = 0; tabs < 10; ++tabs) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (QApplication::focusWidget() == stop)
                    break;
            }
            QVERIFY2(QApplication::focusWidget() == stop, "Tab never reached the stop");
        }
        const QString open = QString::fromLatin1(scene.open);
        if (open == "rules") {
            QTest::keyClick(w->field(), Qt::Key_F1);
            QVERIFY(waitForModal<RulesDialog>());
        } else if (open == "message") {
            QVERIFY(waitForModal<QMessageBox>());
        } else if (!open.isEmpty()) {
            // as a player types it: Alt down, the title's letter down and up
            const auto key = Qt::Key(open.at(0).toUpper().unicode());
            QTest::keyPress(w->windowHandle(), key, Qt::AltModifier);
            QTest::keyRelease(w->windowHandle(), key, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->title().remove('&'), open);
        }
        // what waits to be laid out or painted, but no timer: a race in
        // progress stays where it was stopped
        QCoreApplication::sendPostedEvents();
        picture = wholeWindow(w.window.get());
    }();
    removeTranslations();
    return QTest::currentTestFailed() ? QImage() : picture;
}

// Where two pictures differ, with a picture of it: `actual` faded, every
// pixel that differs (or lies outside one of them) red, and a blue frame a
// few pixels out round them all, to find a single one by.
struct Difference {
    int pixels = 0;
    QRect bounds;
    QImage picture;

    Difference(const QImage& expected, const QImage& actual)
        : picture(expected.size().expandedTo(actual.size()), QImage::Format_ARGB32)
    {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool inE = expected.rect().contains(x, y);
                const bool inA = actual.rect().contains(x, y);
                const QRgb a = inA ? actual.pixel(x, y) : 0;
                if (inE && inA && expected.pixel(x, y) == a) {
                    const int faded = 160 + qGray(a) * 95 / 255;
                    picture.setPixel(x, y, qRgb(faded, faded, faded));
                } else {
                    picture.setPixel(x, y, qRgb(255, 0, 0));
                    ++pixels;
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        if (pixels == 0)
            return;
        QPainter painter(&picture);
        painter.setPen(QColor(0, 0, 255));
        painter.drawRect(bounds.adjusted(-3, -3, 2, 2));
    }

    QString describe() const
    {
        return QStringLiteral("%1 pixels differ, within %2 x %3 device pixels from (%4, %5)")
            .arg(pixels)
            .arg(bounds.width())
            .arg(bounds.height())
            .arg(bounds.x())
            .arg(bounds.y());
    }
};

// Saves `actual` and its difference from what was expected where the
// failures go, and says where.
QString keepFailure(const QString& scene, const QString& kind, const QImage& actual,
                    const Difference& difference)
{
    const QString out = qEnvironmentVariable("CANTRELLO_PICTURE_DIFFS");
    if (out.isEmpty())
        return QStringLiteral("set CANTRELLO_PICTURE_DIFFS to keep the pictures");
    QDir dir(out + '/' + qtRelease());
    dir.mkpath(".");
    const QString base = dir.filePath(fileName(scene).chopped(4));
    actual.save(base + '.' + kind + ".png");
    difference.picture.save(base + ".diff.png");
    return QStringLiteral("the %1 picture and the difference are in %2").arg(kind, dir.path());
}

} // namespace

Q_DECLARE_METATYPE(const Scene*)

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachState_data();
    void eachState();
    void noPictureWithoutAState();
};

void TestPictures::initTestCase()
{
    // what the pictures were made with; anything else changes every pixel of
    // text, and the failures would say nothing about the game
    QVERIFY2(!qEnvironmentVariableIsEmpty("CANTRELLO_PICTURES"), "CANTRELLO_PICTURES is not set");
    QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    QCOMPARE(QApplication::style()->name(), QString("fusion"));
    const QString family = QFontInfo(layout::font(layout::windowPoints, false)).family();
    QVERIFY2(family == "DejaVu Sans",
             qPrintable("the pictures are drawn in DejaVu Sans (fonts-dejavu-core); "
                        "the desktop's sans-serif here is " + family));
    Window w;
    QCOMPARE(w->devicePixelRatioF(), ratio());
    if (refreshing())
        QVERIFY(pictureFolder().mkpath("."));
    // a Qt release the pictures were never made on says nothing of the game:
    // skipped, so that a packager's build on a newer Qt goes on
    if (!pictureFolder().exists())
        QSKIP(qPrintable(QStringLiteral("no pictures for Qt %1.%2: %3 is missing; make them with "
                                        "bash tools/refresh-pictures.sh on that Qt release")
                             .arg(QT_VERSION_MAJOR)
                             .arg(QT_VERSION_MINOR)
                             .arg(pictureFolder().path())));
}

void TestPictures::eachState_data()
{
    QTest::addColumn<const Scene*>("scene");
    for (const Scene& scene : scenes)
        QTest::newRow(scene.name) << &scene;
}

void TestPictures::eachState()
{
    QFETCH(const Scene*, scene);
    const QImage actual = render(*scene);
    if (actual.isNull())
        return;
    // the same again in a fresh window: nothing but the state may show
    const QImage again = render(*scene);
    if (again.isNull())
        return;
    if (again != actual) {
        const Difference unsteady(actual, again);
        QFAIL(qPrintable(QStringLiteral("the picture changes from one rendering to the next: "
                                        "%1; %2")
                             .arg(unsteady.describe(),
                                  keepFailure(scene->name, "second", again, unsteady))));
    }

    const QString path = pictureFolder().filePath(fileName(scene->name));
    const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (refreshing()) {
        if (expected != actual) {
            QVERIFY2(actual.save(path), qPrintable(path));
            qInfo("wrote %s", qPrintable(path));
        }
        return;
    }
    QVERIFY2(!expected.isNull(),
             qPrintable(QStringLiteral("no picture %1: bash tools/refresh-pictures.sh makes it")
                            .arg(path)));
    if (actual != expected) {
        const Difference difference(expected, actual);
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2 at %3x: %4; %5")
                             .arg(QString(scene->name), path, QString::number(ratio()),
                                  difference.describe(),
                                  keepFailure(scene->name, "actual", actual, difference))));
    }
}

void TestPictures::noPictureWithoutAState()
{
    // a picture of this ratio that no state names is left over from a state
    // that was renamed or dropped
    QStringList kept = pictureFolder().entryList({fileName("*")}, QDir::Files);
    for (const Scene& scene : scenes)
        kept.removeAll(fileName(scene.name));
    if (refreshing()) {
        for (const QString& left : kept) {
            QVERIFY(pictureFolder().remove(left));
            qInfo("removed %s", qPrintable(pictureFolder().filePath(left)));
        }
        return;
    }
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("in %1 but no state's: %2")
                                            .arg(pictureFolder().path(), kept.join(", "))));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
