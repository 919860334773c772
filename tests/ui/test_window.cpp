// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window under the offscreen platform: its design, where its
// controls stand, how it opens, the rules dialog, the end-of-game messages,
// the keyboard, the sound switch and one whole race on the real race timer.
// What screen readers are told is in test_screen_readers.
#include "Artwork.h"
#include "BetPanel.h"
#include "Layout.h"
#include "MoneyPanel.h"
#include "RulesDialog.h"
#include "WindowHarness.h"
#include "a11y/Announcer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace cantrello;
using harness::control;
using harness::waitForModal;
using harness::Window;

Q_DECLARE_METATYPE(Cue)

namespace {

const QColor green = layout::fieldGreen;

// The smallest rectangle holding every dark pixel in `area` of `image`: the
// notes' outlines and lettering, which no shade of the panel comes near.
QRect inkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 48)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Writes down, in order, which place boxes show.
class Arrivals : public QObject {
public:
    explicit Arrivals(const MainWindow& w)
    {
        for (int n = 0; n < horseCount; ++n) {
            boxes_[n] = w.placeBox(n);
            boxes_[n]->installEventFilter(this);
        }
    }
    std::vector<int> horses; // 1..3, in the order their place boxes showed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            for (int n = 0; n < horseCount; ++n)
                if (watched == boxes_[n])
                    horses.push_back(n + 1);
        return false;
    }

private:
    std::array<QLineEdit*, horseCount> boxes_{};
};

// Holds back every key that reaches a window until answer(), as Qt's bridge
// to a screen reader does while the screen reader looks at the key; as there,
// shortcuts act before it, at once.
class SlowScreenReader : public QObject {
public:
    SlowScreenReader() { qApp->installEventFilter(this); }
    ~SlowScreenReader() override { qApp->removeEventFilter(this); }

    // the keys go on, in the order they came
    void answer()
    {
        qApp->removeEventFilter(this);
        for (auto& [target, key] : held_)
            if (target)
                QCoreApplication::postEvent(target, key.release());
        held_.clear();
        QCoreApplication::sendPostedEvents();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        held_.emplace_back(target, std::make_unique<QKeyEvent>(key->type(), key->key(),
                                                               key->modifiers(), key->text()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // as the game itself names the application: the message boxes carry it
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void windowDesign();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void horsesArePaintedInTheirLanes_data();
    void horsesArePaintedInTheirLanes();
    void finishLineFromTheFieldWidth_data();
    void finishLineFromTheFieldWidth();
    void gaugeColumnsArePaintedInPlace();
    void figureLiesInFrontOfTheColumns();
    void startUpState();
    void rulesDialog();
    void rulesDialogCloses_data();
    void rulesDialogCloses();
    void tabMovesBetweenTheRulesAndOk_data();
    void tabMovesBetweenTheRulesAndOk();
    void rulesOpenAfreshEveryTime_data();
    void rulesOpenAfreshEveryTime();
    void raceGoesOnBehindTheRules();
    void endOfGameMessages_data();
    void endOfGameMessages();
    void arrowKeysMoveTheBet_data();
    void arrowKeysMoveTheBet();
    void keysOnStartRunARace_data();
    void keysOnStartRunARace();
    void tabCycle_data();
    void tabCycle();
    void clickOnTheFieldKeepsTheFocus_data();
    void clickOnTheFieldKeepsTheFocus();
    void soundMenuSilencesCues();
    void menuOpensOnAltAndItsLetter_data();
    void menuOpensOnAltAndItsLetter();
    void spaceSwitchesTheSound_data();
    void spaceSwitchesTheSound();
    void displaysTakeNoTyping_data();
    void displaysTakeNoTyping();
    void tabOntoADisplaySelectsNothing_data();
    void tabOntoADisplaySelectsNothing();
    void focusChangesNothingInsideAControl_data();
    void focusChangesNothingInsideAControl();
    void aWholeRaceOnRealTimers();
    void aStalledGameNeverJumpsItsHorses();
};

void TestWindow::windowDesign()
{
    Window w;
    QCOMPARE(w->windowTitle(), QString("Cantrello"));
    QCOMPARE(w->field()->size(), QSize(609, 355));
    QVERIFY(w->menuBar()->geometry().bottom() < w->field()->geometry().top());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // the yellow start box: its line down at x 88 and its floor at y 200
    const QImage field = w->field()->grab().toImage();
    QCOMPARE(field.pixelColor(88, 100), QColor(255, 255, 0));
    QCOMPARE(field.pixelColor(40, 200), QColor(255, 255, 0));
    QCOMPARE(field.pixelColor(300, 100), green);
}

void TestWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // on the field, in pixels as the design has them
    QTest::newRow("start") << "start" << QRect(24, 224, 41, 113);
    QTest::newRow("place 1") << "place 1" << QRect(568, 8, 33, 57);
    QTest::newRow("place 2") << "place 2" << QRect(568, 72, 33, 57);
    QTest::newRow("place 3") << "place 3" << QRect(568, 136, 33, 57);
    QTest::newRow("bets") << "bets" << QRect(88, 208, 249, 137);
    QTest::newRow("bet 1") << "bet 1" << QRect(104, 232, 17, 13);
    QTest::newRow("bet 6") << "bet 6" << QRect(304, 232, 17, 17);
    QTest::newRow("money") << "money" << QRect(344, 208, 257, 137);
    QTest::newRow("figure") << "figure" << QRect(448, 216, 49, 19);
}

void TestWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Window w(Window::Hide);
    QWidget* c = control(*w.window, name);
    QVERIFY(c);
    QCOMPARE(QRect(c->mapTo(w->field(), QPoint(0, 0)), c->size()), rect);
}

void TestWindow::horsesArePaintedInTheirLanes_data()
{
    QTest::addColumn<int>("horse");
    QTest::addColumn<int>("strides"); // taken since Start
    QTest::addColumn<QRect>("rect");  // on the field
    QTest::addColumn<int>("frame");
    QTest::newRow("horse 1 waits a pixel high") << 1 << -1 << QRect(0, 7, 81, 57) << 0;
    QTest::newRow("horse 2 waits") << 2 << -1 << QRect(0, 72, 81, 57) << 0;
    QTest::newRow("horse 3 waits") << 3 << -1 << QRect(0, 136, 81, 57) << 0;
    QTest::newRow("horse 1 on its line") << 1 << 0 << QRect(0, 8, 81, 57) << 0;
    QTest::newRow("horse 1 after a stride") << 1 << 1 << QRect(27, 8, 81, 57) << 1;
    QTest::newRow("horse 3 after three strides") << 3 << 3 << QRect(80, 136, 81, 57) << 3;
    QTest::newRow("horse 2 after four strides") << 2 << 4 << QRect(107, 72, 81, 57) << 0;
}

void TestWindow::horsesArePaintedInTheirLanes()
{
    QFETCH(int, horse);
    QFETCH(int, strides);
    QFETCH(QRect, rect);
    QFETCH(int, frame);
    Window w;
    if (strides >= 0)
        w->startButton()->click();
    w.stepWhile([&] { return w.game().lane(horse - 1).strides < strides; });
    // the lane shows the top left of the frame, nothing of the field under it
    const QImage shown = w->field()->grab().toImage().copy(rect);
    const QImage picture =
        artwork::horseFrame(horse, frame).pixmap(1.0).toImage().copy(0, 0, 81, 57);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
}

void TestWindow::finishLineFromTheFieldWidth_data()
{
    // a horse is home at the first stride of 400 twips (26 2/3 pixels) that
    // reaches the field's right edge
    QTest::addColumn<int>("width"); // pixels
    QTest::addColumn<int>("finishLine");
    QTest::newRow("as designed: 9135 twips") << 609 << 23;
    QTest::newRow("23 strides to a pixel: 9195 twips") << 613 << 23;
    QTest::newRow("a pixel more: 9210 twips") << 614 << 24;
    QTest::newRow("short of one stride") << 26 << 1;
    QTest::newRow("just over one stride") << 27 << 2;
    QTest::newRow("no width at all: the first stride") << 0 << 0;
}

void TestWindow::finishLineFromTheFieldWidth()
{
    QFETCH(int, width);
    QFETCH(int, finishLine);
    QCOMPARE(layout::finishLine(width, layout::Scale::design()), finishLine);
}

void TestWindow::gaugeColumnsArePaintedInPlace()
{
    // $200 is two full columns, each the whole note stack: the first at
    // 352,232, the second a pitch of 24 to its right, and no note elsewhere
    Window w;
    const QImage field = w->field()->grab().toImage();
    const QImage notes = artwork::noteStack().pixmap(1.0).toImage();
    const QRect drawn = inkBounds(notes, notes.rect());
    QVERIFY(!drawn.isEmpty());
    const QRect gauge(346, 226, 254, 116); // inside the panel's frame
    QCOMPARE(inkBounds(field, QRect(352, 232, 24, 105)), drawn.translated(352, 232));
    QCOMPARE(inkBounds(field, QRect(376, 232, 24, 105)), drawn.translated(376, 232));
    QCOMPARE(inkBounds(field, gauge), drawn.translated(352, 232) | drawn.translated(376, 232));
}

void TestWindow::figureLiesInFrontOfTheColumns()
{
    // where the figure and a full fifth column overlap, the figure is on top
    Window w(Window::Hide);
    MoneyPanel* panel = w->moneyPanel();
    const QRect fifth = layout::gaugeColumnRect(4, notesPerColumn, layout::Scale::design());
    const QRect overlap = panel->figure()->geometry() & fifth;
    QVERIFY(!overlap.isEmpty());
    QCOMPARE(panel->childAt(overlap.center()), static_cast<QWidget*>(panel->figure()));
}

void TestWindow::startUpState()
{
    Window w;
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    const Gauge gauge = MoneyPanelSeam::gauge(*w->moneyPanel());
    for (int k = 0; k < gaugeColumnCount; ++k)
        QCOMPARE(gauge[k], k < 2 ? notesPerColumn : 0);
    QVERIFY(w->betPanel()->button(0)->isChecked());
    QCOMPARE(w->betPanel()->selected(), 0);
    for (int n = 0; n < horseCount; ++n)
        QVERIFY(!w->placeBox(n)->isVisible());
    QVERIFY(w->soundAction()->isChecked());
    QCOMPARE(w.cues, std::vector<Cue>{Cue::NewGame});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->field()));
}

void TestWindow::rulesDialog()
{
    Window w;
    QTest::keyClick(w->field(), Qt::Key_F1);
    QPointer<RulesDialog> rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QCOMPARE(rules->windowTitle(), QString("Playing Instructions"));
    QCOMPARE(rules->size(), QSize(370, 222));
    QCOMPARE(rules->text()->toPlainText(),
             QString("\nPress F2 To Start a New Game.\n\nThe object of the game is to win $1000. "
                     "You bet on the order in which the horses are going to finish the "
                     "race.Correct first place earns you $50, second $20, third $10. The price "
                     "of each race is $10. Your Bankroll begins at $200.\n\nGood Luck!!!"));
    for (QTextBlock b = rules->text()->document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
    // the text runs on past the bottom edge; OK stands inside it
    QVERIFY(rules->text()->geometry().bottom() >= rules->height());
    QVERIFY(rules->rect().contains(rules->okButton()->geometry()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rules->okButton()));

    // F1 again, with the rules up, opens no second copy
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTest::keyClick(w->field(), Qt::Key_F1);
    QCOMPARE(w->findChildren<RulesDialog*>().size(), 1);
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(rules));
    rules->close();
}

void TestWindow::rulesDialogCloses_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"Esc", "Space on OK", "Enter on OK", "click OK"})
        QTest::newRow(how) << how;
}

void TestWindow::rulesDialogCloses()
{
    QFETCH(QString, how);
    Window w;
    w->showRules();
    QPointer<RulesDialog> rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    // typed into, as the text allows
    QTest::keyClicks(rules->text(), "scribble");
    QVERIFY(rules->text()->toPlainText() != RulesDialog::rulesText());
    QPushButton* ok = rules->okButton();
    if (how == "Esc")
        QTest::keyClick(ok, Qt::Key_Escape);
    else if (how == "Space on OK")
        QTest::keyClick(ok, Qt::Key_Space);
    else if (how == "Enter on OK")
        QTest::keyClick(ok, Qt::Key_Return);
    else
        QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(rules && !rules->isVisible());
    // opened again, it is the rules as written, with the focus on OK
    w->showRules();
    QCOMPARE(waitForModal<RulesDialog>(), rules.data());
    QCOMPARE(rules->text()->toPlainText(), RulesDialog::rulesText());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rules->okButton()));
    QCOMPARE(w->findChildren<RulesDialog*>().size(), 1);
    rules->close();
}

void TestWindow::tabMovesBetweenTheRulesAndOk_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
}

void TestWindow::tabMovesBetweenTheRulesAndOk()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Window w;
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QWidget* ok = rules->okButton();
    QWidget* text = rules->text();
    QCOMPARE(QApplication::focusWidget(), ok);
    // round and round: from OK to the text and back, nothing typed
    for (QWidget* next : {text, ok, text, ok}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(rules->text()->toPlainText(), RulesDialog::rulesText());
    rules->close();
}

void TestWindow::rulesOpenAfreshEveryTime_data()
{
    QTest::addColumn<QString>("left"); // what the player did with the rules last time
    for (const char* left : {"nothing", "all selected", "caret at the end",
                             "scrolled down by typing", "typed over a selection"})
        QTest::newRow(left) << left;
}

void TestWindow::rulesOpenAfreshEveryTime()
{
    QFETCH(QString, left);
    Window w;
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QTextEdit* text = rules->text();
    const QPoint firstPlace = rules->pos();
    const int firstWords = text->textCursor().position();
    QCOMPARE(text->toPlainText().mid(firstWords, 5), QString("Press"));
    text->setFocus();
    if (left == "all selected" || left == "typed over a selection")
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    if (left == "caret at the end" || left == "scrolled down by typing")
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    if (left == "scrolled down by typing") // lines added below until the text scrolls
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(text, Qt::Key_Return);
    if (left == "typed over a selection")
        QTest::keyClicks(text, "x");
    QVERIFY(left == "nothing" || text->toPlainText() != RulesDialog::rulesText() ||
            text->textCursor().hasSelection() || text->textCursor().position() != firstWords);
    QCOMPARE(text->verticalScrollBar()->value() > 0, left == "scrolled down by typing");
    rules->close();
    QVERIFY(w.activate());

    w->showRules();
    QCOMPARE(waitForModal<RulesDialog>(), rules);
    QCOMPARE(text->toPlainText(), RulesDialog::rulesText());
    QVERIFY(!text->textCursor().hasSelection());
    QCOMPARE(text->textCursor().position(), firstWords);
    QCOMPARE(text->verticalScrollBar()->value(), text->verticalScrollBar()->minimum());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rules->okButton()));
    QCOMPARE(rules->pos(), firstPlace);
    // a key typed now goes to OK, not into the rules
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QCOMPARE(text->toPlainText(), RulesDialog::rulesText());
    rules->close();
}

void TestWindow::raceGoesOnBehindTheRules()
{
    Window w;
    w->startButton()->click();
    QTest::keyClick(w->field(), Qt::Key_F1);
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    const int stridesWhenOpened = w.game().lane(0).strides;
    QTRY_VERIFY(w.game().lane(0).strides > stridesWhenOpened);
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(rules));
    rules->close();
}

void TestWindow::endOfGameMessages_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<Places>("order"); // bet 1 names 1, 2, 3
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figure"); // behind the message
    QTest::addColumn<Cue>("cue");
    QTest::newRow("won") << 99 << Places{1, 2, 3} << "You Won!!!\n  You Won!!!\n    You Won!!!"
                         << "$1060" << Cue::GameWon;
    QTest::newRow("lost") << 1 << Places{2, 3, 1} << "You Lost!!!\n  You Lost!!!\n    You Lost!!!"
                          << "$0" << Cue::GameLost;
}

void TestWindow::endOfGameMessages()
{
    QFETCH(int, money);
    QFETCH(Places, order);
    QFETCH(QString, text);
    QFETCH(QString, figure);
    QFETCH(Cue, cue);
    Window w;
    GameSeam::setMoney(w.game(), Money(money));
    w.draw->drawNext(order);
    w.cues.clear();
    w->startButton()->click();
    w.finishRace();

    QPointer<QMessageBox> box = waitForModal<QMessageBox>();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("Cantrello"));
    QCOMPARE(box->text(), text);
    QCOMPARE(w->moneyPanel()->figure()->text(), figure);
    QCOMPARE(w.cues, (std::vector<Cue>{Cue::RaceStart, cue}));

    box->button(QMessageBox::Ok)->click();
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    QCOMPARE(w.game().money(), rules::startMoney);
    QCOMPARE(w.cues, (std::vector<Cue>{Cue::RaceStart, cue, Cue::NewGame}));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(box && !box->isVisible());
}

void TestWindow::arrowKeysMoveTheBet_data()
{
    // Right and Down go on to the next bet, Left and Up back to the one
    // before, round from the last to the first and back, from every bet
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    const struct {
        const char* name;
        Qt::Key key;
        int step;
    } keys[] = {{"Right", Qt::Key_Right, 1},
                {"Down", Qt::Key_Down, 1},
                {"Left", Qt::Key_Left, -1},
                {"Up", Qt::Key_Up, -1}};
    for (int from = 0; from < betCount; ++from)
        for (const auto& k : keys)
            QTest::addRow("%s from bet %d", k.name, from + 1)
                << from << int(k.key) << (from + k.step + betCount) % betCount;
}

void TestWindow::arrowKeysMoveTheBet()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    Window w;
    BetPanel* bets = w->betPanel();
    bets->button(from)->click();
    QCOMPARE(w.game().bet(), from);
    bets->button(from)->setFocus();
    QTest::keyClick(bets->button(from), Qt::Key(key));
    QCOMPARE(bets->selected(), to);
    QCOMPARE(w.game().bet(), to);
    // the focus goes with the choice, so a screen reader says the new bet
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bets->button(to)));
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(bets->button(to));
    QVERIFY(chosen->state().focused && chosen->state().checked);
}

void TestWindow::keysOnStartRunARace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestWindow::keysOnStartRunARace()
{
    QFETCH(int, key);
    Window w;
    w.draw->drawNext({2, 3, 1}); // bet 1 pays nothing
    w->startButton()->setFocus();
    QTest::keyClick(w->startButton(), Qt::Key(key));
    QVERIFY(w.game().racing());
    QCOMPARE(w.game().money(), Money(rules::startMoney - 1));
}

void TestWindow::tabCycle_data()
{
    // the stops in the order Tab reaches them, from the field where the focus
    // starts and round to it again; a bet is one stop, the chosen one (the
    // arrow keys move within the bets), and a place box is one once it shows
    QTest::addColumn<bool>("raced");
    QTest::addColumn<int>("bet");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("stops");
    const QStringList atStart{"field", "start", "bet 1", "figure", "field"};
    const QStringList afterRace{"field",   "start",   "place 1", "place 2",
                                "place 3", "bet 1",   "figure",  "field"};
    auto reversed = [](QStringList stops) {
        std::reverse(stops.begin(), stops.end());
        return stops;
    };
    QTest::newRow("start-up, Tab") << false << 0 << false << atStart;
    QTest::newRow("start-up, Shift+Tab") << false << 0 << true << reversed(atStart);
    QTest::newRow("after a race, Tab") << true << 0 << false << afterRace;
    QTest::newRow("after a race, Shift+Tab") << true << 0 << true << reversed(afterRace);
    QTest::newRow("bet 4 chosen")
        << false << 3 << false << QStringList{"field", "start", "bet 4", "figure", "field"};
}

void TestWindow::tabCycle()
{
    QFETCH(bool, raced);
    QFETCH(int, bet);
    QFETCH(bool, backwards);
    QFETCH(QStringList, stops);
    Window w;
    w->betPanel()->button(bet)->click();
    if (raced) {
        w->startButton()->click();
        w.finishRace();
    }
    w->field()->setFocus();
    for (int i = 0; i < stops.size(); ++i) {
        if (i > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), control(*w.window, stops[i]));
    }
}

void TestWindow::clickOnTheFieldKeepsTheFocus_data()
{
    QTest::addColumn<QString>("focused");
    for (const char* stop : {"start", "bet 1", "figure", "place 1", "field"})
        QTest::newRow(stop) << stop;
}

void TestWindow::clickOnTheFieldKeepsTheFocus()
{
    QFETCH(QString, focused);
    Window w;
    w.draw->drawNext({2, 3, 1}); // bet 1 pays nothing
    w->startButton()->click();
    w.finishRace();
    QWidget* stop = control(*w.window, focused);
    stop->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(w->field(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QCOMPARE(QApplication::focusWidget(), stop);
    if (stop == w->startButton()) { // and Space there starts a race
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(w.game().racing());
    }
}

void TestWindow::soundMenuSilencesCues()
{
    Window w;
    w.cues.clear();
    w->soundAction()->trigger();
    QVERIFY(!w->soundAction()->isChecked());
    QTest::keyClick(w->field(), Qt::Key_F2);
    // a race that loses the game, and the new game after its message
    QMessageBox* box = w.playLastRace(1, {2, 3, 1});
    QVERIFY(box);
    box->button(QMessageBox::Ok)->click();
    QVERIFY(w.cues.empty());
    w->soundAction()->trigger();
    QVERIFY(w->soundAction()->isChecked());
    QVERIFY(w.cues.empty()); // switching sound on plays nothing by itself
    QVERIFY(w.activate());
    QTest::keyClick(w->field(), Qt::Key_F2);
    QCOMPARE(w.cues, std::vector<Cue>{Cue::NewGame});
}

void TestWindow::menuOpensOnAltAndItsLetter_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("screenReaderLate");
    for (const bool late : {false, true}) {
        const char* reader = late ? "screen reader slower than the letter" : "keys at once";
        QTest::addRow("Game, %s", reader) << int(Qt::Key_G) << "Game" << late;
        QTest::addRow("Help, %s", reader) << int(Qt::Key_H) << "Help" << late;
    }
}

void TestWindow::menuOpensOnAltAndItsLetter()
{
    QFETCH(int, letter);
    QFETCH(QString, menu);
    QFETCH(bool, screenReaderLate);
    Window w;
    QWindow* window = w->windowHandle();
    std::optional<SlowScreenReader> reader;
    if (screenReaderLate)
        reader.emplace();
    // as a player types it: Alt down, the letter down and up, Alt up
    QTest::keyPress(window, Qt::Key(letter), Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key(letter), Qt::AltModifier);
    if (reader)
        reader->answer(); // the press of Alt comes after the menu opened
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(open);
    QCOMPARE(open->title().remove('&'), menu);
    // Alt pressed again, on its own, still closes it
    QTest::keyClick(window, Qt::Key_Alt);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestWindow::spaceSwitchesTheSound_data()
{
    // keys pressed on the Sound item of the open Game menu, sound on before
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("menuOpen"); // still open, on Sound
    QTest::addColumn<QString>("said");
    QTest::newRow("Space") << QList<int>{Qt::Key_Space} << false << true << "Sound off";
    QTest::newRow("Space twice") << QList<int>{Qt::Key_Space, Qt::Key_Space} << true << true
                                 << "Sound on";
    // the Enter a player may add to confirm switches Sound again, no new game
    QTest::newRow("Space, Enter") << QList<int>{Qt::Key_Space, Qt::Key_Return} << true << false
                                  << "Sound on";
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << false << false << "Sound off";
}

void TestWindow::spaceSwitchesTheSound()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, soundOn);
    QFETCH(bool, menuOpen);
    QFETCH(QString, said);
    Window w;
    GameSeam::setMoney(w.game(), 50); // a new game would make it $200
    QVERIFY(w->soundAction()->isChecked());
    QTest::keyClick(w->windowHandle(), Qt::Key_G, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down); // from New to Sound
    QCOMPARE(menu->activeAction(), w->soundAction());
    for (int key : keys)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(key));
    QCOMPARE(w->soundAction()->isChecked(), soundOn);
    QCOMPARE(QApplication::activePopupWidget(), menuOpen ? menu : nullptr);
    if (menuOpen)
        QCOMPARE(menu->activeAction(), w->soundAction());
    QCOMPARE(w->announcer()->lastAnnouncement(), said);
    QCOMPARE(w.game().money(), Money(50));
}

void TestWindow::displaysTakeNoTyping_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"a digit", Qt::Key_9, Qt::NoModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier},
                {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
                {"Delete", Qt::Key_Delete, Qt::NoModifier},
                {"cut", Qt::Key_X, Qt::ControlModifier},
                {"paste", Qt::Key_V, Qt::ControlModifier},
                {"undo", Qt::Key_Z, Qt::ControlModifier}};
    for (const char* display : {"place 1", "figure"})
        for (const auto& k : keys)
            QTest::addRow("%s, %s", display, k.name)
                << display << int(k.key) << int(k.modifiers);
}

void TestWindow::displaysTakeNoTyping()
{
    QFETCH(QString, display);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Window w;
    w.draw->drawNext({3, 1, 2});
    w->startButton()->click();
    w.finishRace();
    QLineEdit* shown = qobject_cast<QLineEdit*>(control(*w.window, display));
    QVERIFY(shown && shown->isVisible());
    const QString before = shown->text();
    QApplication::clipboard()->setText("5");
    // reached as the player reaches it, with everything in it selected
    shown->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shown));
    QTest::keyClick(shown, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown->text(), before);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shown));
    QCOMPARE(w.game().money(), Money(rules::startMoney - 1));
    QCOMPARE(w.game().lane(0).place, Place(3));
    QVERIFY(!w.game().racing()); // Space on a display is no Start
}

void TestWindow::tabOntoADisplaySelectsNothing_data()
{
    // a display, the stop Tab (or Shift+Tab) reaches it from and goes on to
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("figure, Tab") << "figure"
                                 << "bet 1" << false;
    QTest::newRow("figure, Shift+Tab") << "figure"
                                       << "field" << true;
    QTest::newRow("place 1, Tab") << "place 1"
                                  << "start" << false;
    QTest::newRow("place 1, Shift+Tab") << "place 1"
                                        << "place 2" << true;
}

void TestWindow::tabOntoADisplaySelectsNothing()
{
    // a selection is said as the player arrives, its end as the player leaves
    QFETCH(QString, display);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    Window w;
    w.draw->drawNext({3, 1, 2});
    w->startButton()->click();
    w.finishRace();
    auto* shown = qobject_cast<QLineEdit*>(control(*w.window, display));
    QVERIFY(shown);
    control(*w.window, from)->setFocus();
    // where Qt tells screen readers of a new selection, or of its end
    QSignalSpy selections(shown, &QLineEdit::selectionChanged);
    const Qt::KeyboardModifiers direction = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, direction);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shown));
    QVERIFY(!shown->hasSelectedText());
    QTest::keyClick(shown, Qt::Key_Tab, direction);
    QVERIFY(QApplication::focusWidget() != shown);
    QCOMPARE(selections.count(), 0);
}

void TestWindow::focusChangesNothingInsideAControl_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("from"); // the stop before it
    QTest::newRow("start") << "start"
                           << "field";
    QTest::newRow("place 1") << "place 1"
                             << "start";
    QTest::newRow("figure") << "figure"
                            << "bet 1";
}

void TestWindow::focusChangesNothingInsideAControl()
{
    // one focus cue: the ring round the control, drawn by what holds it; the
    // control itself looks the same with the focus as without
    QFETCH(QString, stop);
    QFETCH(QString, from);
    Window w;
    w.draw->drawNext({3, 1, 2});
    w->startButton()->click();
    w.finishRace();
    QWidget* shown = control(*w.window, stop);
    control(*w.window, from)->setFocus();
    const QImage unfocused = shown->grab().toImage();
    const QImage aroundBefore = w->field()->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), shown);
    QCOMPARE(shown->grab().toImage(), unfocused);
    // while the ring does show round it
    QVERIFY(w->field()->grab().toImage() != aroundBefore);
}

void TestWindow::aWholeRaceOnRealTimers()
{
    Window w;
    w.draw->drawNext({3, 1, 2});
    Arrivals arrivals(*w.window);
    QTest::mouseClick(w->startButton(), Qt::LeftButton);
    QCOMPARE(w.game().money(), Money(rules::startMoney - 1)); // bet 1 names none of 3, 1, 2
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.horses.size(), std::size_t(3), 15000);
    // horse 2 came first, horse 3 second, horse 1 last: as drawn
    QCOMPARE(arrivals.horses, (std::vector<int>{2, 3, 1}));
    QCOMPARE(w->placeBox(0)->text(), QString("3"));
    QCOMPARE(w->placeBox(1)->text(), QString("1"));
    QCOMPARE(w->placeBox(2)->text(), QString("2"));
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$190"));
    QVERIFY(!w.game().racing());
    for (int n = 0; n < horseCount; ++n)
        QCOMPARE(w.game().lane(n).strides, 0);
}

void TestWindow::aStalledGameNeverJumpsItsHorses()
{
    // The event loop held for two seconds mid-race, as a loaded machine, a
    // debugger or a slow compositor holds it: the next frame shows each
    // horse at most one stride further on, and the horses come home as
    // late as the stall.
    Window w;
    w.draw->drawNext({1, 2, 3});
    Arrivals arrivals(*w.window);
    QElapsedTimer sinceStart; // never behind the race clock
    sinceStart.start();
    w->startButton()->click();
    QTRY_VERIFY(w.game().lane(0).strides >= 3);
    QThread::msleep(2000);
    std::array<int, horseCount> before{};
    for (int n = 0; n < horseCount; ++n)
        before[n] = w.game().lane(n).strides;
    // what fell due during the stall comes in one turn of the event loop
    QCoreApplication::processEvents();
    for (int n = 0; n < horseCount; ++n) {
        const int moved = w.game().lane(n).strides - before[n];
        QVERIFY2(moved <= 1, qPrintable(QString("lane %1 ran %2 strides at once").arg(n + 1).arg(moved)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.horses.size(), std::size_t(3), 20000);
    QCOMPARE(arrivals.horses, (std::vector<int>{1, 2, 3}));
    // 23 strides of 230 ms, and the stall, less the one stride it stood for
    QVERIFY(sinceStart.elapsed() >= 23 * 230 + 2000 - 230);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
