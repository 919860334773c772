// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window under the offscreen platform: its design, where its
// controls stand, how it opens, the rules dialog, the end-of-game messages,
// the keyboard, the sound switch and one whole race on the real race timer.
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
#include <QRegularExpression>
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
    void screenReadersGetDisplaysWhole_data();
    void screenReadersGetDisplaysWhole();
    void betsPanelIsNamedOnce_data();
    void betsPanelIsNamedOnce();
    void whatScreenReadersAreTold_data();
    void whatScreenReadersAreTold();
    void tabOntoADisplaySelectsNothing_data();
    void tabOntoADisplaySelectsNothing();
    void focusChangesNothingInsideAControl_data();
    void focusChangesNothingInsideAControl();
    void menuItemsAsScreenReadersSeeThem_data();
    void menuItemsAsScreenReadersSeeThem();
    void onlyTheGamesMenusAreDescribedAnew_data();
    void onlyTheGamesMenusAreDescribedAnew();
    void rulesAreReadAsTheDialogOpens();
    void tabIntoTheRulesReadsTheirFirstWords_data();
    void tabIntoTheRulesReadsTheirFirstWords();
    void rulesReadWholeHoweverTheyAreEdited_data();
    void rulesReadWholeHoweverTheyAreEdited();
    void bridgeWarnsOnlyOfWhatMatters_data();
    void bridgeWarnsOnlyOfWhatMatters();
    void aWholeRaceOnRealTimers();
    void aStalledGameNeverJumpsItsHorses();
    void placesStayUnreadUntilEachHorseIsHome();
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
    GameSeam::setMoney(w.game(), 1);
    w.draw->drawNext({2, 3, 1});
    w->startButton()->click();
    w.finishRace();
    QMessageBox* box = waitForModal<QMessageBox>();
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

void TestWindow::screenReadersGetDisplaysWhole_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("text");
    QTest::newRow("figure") << "figure" << "$200";
    QTest::newRow("place 1") << "place 1" << "3";
}

void TestWindow::screenReadersGetDisplaysWhole()
{
    // screen readers build the line they speak from text-attribute runs: each
    // run must cover its text, or the figure is heard short
    QFETCH(QString, display);
    QFETCH(QString, text);
    Window w;
    w.draw->drawNext({3, 1, 2});
    w->startButton()->click();
    w.finishRace();
    w.game().newGame();
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(control(*w.window, display));
    QVERIFY(shown && shown->textInterface());
    QAccessibleTextInterface* reading = shown->textInterface();
    QCOMPARE(reading->text(0, reading->characterCount()), text);
    for (int offset = 0; offset < text.size(); ++offset) {
        int start = -1;
        int end = -1;
        reading->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && end > offset,
                 qPrintable(QString("run %1..%2 at %3").arg(start).arg(end).arg(offset)));
    }
    QVERIFY(shown->state().readOnly);
    QVERIFY(shown->state().focusable);
}

void TestWindow::betsPanelIsNamedOnce_data()
{
    QTest::addColumn<int>("bet");
    for (int bet = 0; bet < betCount; ++bet)
        QTest::addRow("bet %d", bet + 1) << bet;
}

void TestWindow::betsPanelIsNamedOnce()
{
    // A label of a radio button is taken for its group's name and said on
    // every move between the buttons; the panel is said as it is entered.
    QFETCH(int, bet);
    Window w;
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(w->betPanel()->button(bet));
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), BetPanel::orderName(betOrders[bet]));
    QCOMPARE(button->relations(QAccessible::Label).size(), 0);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(w->betPanel());
    QCOMPARE(panel->text(QAccessible::Name), QString("Bets"));
    // within the panel still, and nothing between them bears its name, or
    // the panel is passed over as mere layout
    QAccessibleInterface* above = button->parent();
    for (; above && above->object() != w->betPanel(); above = above->parent())
        QCOMPARE(above->text(QAccessible::Name), QString());
    QVERIFY(above);
}

void TestWindow::whatScreenReadersAreTold_data()
{
    // what happens without a move of the focus, and what the game then says
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("told"); // the newest last
    const QString lastRace("Race over: horse 1 came first, horse 2 second, horse 3 third. "
                           "Bankroll $1060.");
    QTest::newRow("F2") << "F2" << QStringList{"New game. Bankroll $200."};
    QTest::newRow("sound off") << "sound" << QStringList{"Sound off"};
    QTest::newRow("sound off and on") << "sound twice" << QStringList{"Sound off", "Sound on"};
    // the last race of a game is heard too, not replaced before it is read
    QTest::newRow("won game") << "won" << QStringList{lastRace};
    QTest::newRow("won game, OK") << "won, OK" << QStringList{lastRace, "New game. Bankroll $200."};
    // Start during a race pays the fresh one at once; its result is heard
    // as the horses are home
    QTest::newRow("Start during a race")
        << "restart"
        << QStringList{"Race started again",
                       "Race over: horse 1 came second, horse 2 third, horse 3 first. "
                       "Bankroll $260."};
}

namespace {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Every announcement event while it lives, as the bridge to the
// accessibility bus would get it.
class AnnouncementsHeard {
public:
    AnnouncementsHeard()
    {
        heard_ = &texts_;
        previous_ = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AnnouncementsHeard()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heard_ = nullptr;
    }
    const QStringList& texts() const { return texts_; }

private:
    static void record(QAccessibleEvent* event)
    {
        if (heard_ && event->type() == QAccessible::Announcement)
            *heard_ << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
    static inline QStringList* heard_ = nullptr;
    QStringList texts_;
    QAccessible::UpdateHandler previous_ = nullptr;
};
#endif
} // namespace

void TestWindow::whatScreenReadersAreTold()
{
    QFETCH(QString, what);
    QFETCH(QStringList, told);
    Window w;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const AnnouncementsHeard heard;
#endif
    if (what == "F2") {
        GameSeam::setMoney(w.game(), 50);
        QTest::keyClick(w->field(), Qt::Key_F2);
    } else if (what == "restart") {
        w.draw->drawNext({1, 2, 3}); // as bet 1 names them: $80 back
        w->startButton()->click();
        w.draw->drawNext({2, 3, 1}); // pays nothing
        w->startButton()->click();
        w.finishRace();
    } else if (what.startsWith("sound")) {
        w->soundAction()->trigger();
        if (what == "sound twice")
            w->soundAction()->trigger();
    } else {
        GameSeam::setMoney(w.game(), 99);
        w.draw->drawNext({1, 2, 3});
        w->startButton()->click();
        w.finishRace();
        QMessageBox* box = waitForModal<QMessageBox>();
        QVERIFY(box);
        if (what == "won, OK")
            box->button(QMessageBox::Ok)->click();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(heard.texts(), told);
#else
    // every notification still there, each as screen readers meet it
    QStringList shown;
    for (QWidget* note : w->field()->findChildren<QWidget*>()) {
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(note);
        if (reading && reading->role() == QAccessible::Notification) {
            QVERIFY(note->isVisible());
            shown << reading->text(QAccessible::Name);
        }
    }
    QCOMPARE(shown, told);
#endif
    QCOMPARE(w->announcer()->lastAnnouncement(), told.last());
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

void TestWindow::menuItemsAsScreenReadersSeeThem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("shortcut"); // the last part of the key binding
    QTest::newRow("New") << "New" << int(QAccessible::MenuItem) << "F2";
    // before Qt 6.8 the bridge to the desktop passes on no "checkable" state:
    // the role says it there
    QTest::newRow("Sound") << "Sound"
                           << int(QT_VERSION < QT_VERSION_CHECK(6, 8, 0) ? QAccessible::CheckBox
                                                                         : QAccessible::MenuItem)
                           << "";
    QTest::newRow("Exit") << "Exit" << int(QAccessible::MenuItem) << "";
    QTest::newRow("Playing Instructions...")
        << "Playing Instructions..." << int(QAccessible::MenuItem) << "F1";
}

void TestWindow::menuItemsAsScreenReadersSeeThem()
{
    QFETCH(QString, item);
    QFETCH(int, role);
    QFETCH(QString, shortcut);
    Window w;
    QAction* action = nullptr;
    for (QAction* a : {w->newGameAction(), w->soundAction(), w->rulesAction()})
        if (a->text().remove('&') == item)
            action = a;
    for (QAction* menu : w->menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove('&') == item)
                action = a;
    QVERIFY(action);
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(action);
    QVERIFY(reading);
    QCOMPARE(reading->text(QAccessible::Name), item);
    QCOMPARE(int(reading->role()), role);
    // its menu counts it among its children, or screen readers drop it
    QVERIFY(reading->parent());
    QCOMPARE(reading->parent()->child(reading->parent()->indexOfChild(reading)), reading);
    QAccessibleActionInterface* acting = reading->actionInterface();
    QVERIFY(acting);
    const QString binding =
        acting->keyBindingsForAction(QAccessibleActionInterface::pressAction()).join(';');
    QCOMPARE(binding.section(';', -1), shortcut);
    QCOMPARE(bool(reading->state().checkable), action->isCheckable());
    if (action == w->soundAction()) {
        QVERIFY(reading->state().checked);
        action->trigger();
        QVERIFY(!reading->state().checked);
    }
}

void TestWindow::onlyTheGamesMenusAreDescribedAnew_data()
{
    // a menu with an item New on F2 in first place: the game's own, or one
    // made elsewhere in the process, which keeps Qt's own interface (it
    // offers no key binding at all)
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("games");
    QTest::newRow("the game's Game menu") << "game" << true;
    QTest::newRow("a menu of no window") << "alone" << false;
    QTest::newRow("a pop-up menu on the field") << "pop-up" << false;
    QTest::newRow("in another window's menu bar") << "other bar" << false;
}

void TestWindow::onlyTheGamesMenusAreDescribedAnew()
{
    QFETCH(QString, menu);
    QFETCH(bool, games);
    Window w;
    QMainWindow other;
    QMenu alone;
    QMenu* shown = w->menuBar()->actions().first()->menu();
    if (menu == "alone")
        shown = &alone;
    else if (menu == "pop-up")
        shown = new QMenu(w->field());
    else if (menu == "other bar")
        shown = other.menuBar()->addMenu("&Game");
    if (!games)
        shown->addAction("&New")->setShortcut(Qt::Key_F2);
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(reading && reading->child(0));
    QCOMPARE(reading->child(0)->text(QAccessible::Name).remove('&'), QString("New"));
    QAccessibleActionInterface* acting = reading->child(0)->actionInterface();
    QVERIFY(acting);
    const QStringList binding =
        acting->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    // as screen readers take it apart, the shortcut comes last
    QCOMPARE(binding.isEmpty() ? QString() : binding.last(), games ? QString("F2") : QString());
}

void TestWindow::rulesAreReadAsTheDialogOpens()
{
    Window w;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // announced as the dialog shows, each time it shows
    const AnnouncementsHeard heard;
    for (int opened = 1; opened <= 2; ++opened) {
        w->showRules();
        RulesDialog* rules = waitForModal<RulesDialog>();
        QVERIFY(rules);
        QCOMPARE(heard.texts(), QStringList(opened, RulesDialog::rulesText().simplified()));
        QVERIFY(
            QAccessible::queryAccessibleInterface(rules)->text(QAccessible::Description).isEmpty());
        rules->close();
    }
#else
    // the focus is on OK: screen readers read the dialog's description with it
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(rules);
    QCOMPARE(reading->text(QAccessible::Description), RulesDialog::rulesText().simplified());
    rules->close();
#endif
}

void TestWindow::tabIntoTheRulesReadsTheirFirstWords_data()
{
    QTest::addColumn<QString>("typed"); // while the rules showed before
    QTest::newRow("first opening") << "";
    QTest::newRow("opened again after typing") << "and more";
}

void TestWindow::tabIntoTheRulesReadsTheirFirstWords()
{
    // a screen reader reads the line at the caret as the text takes the
    // focus: the rules begin with an empty line
    QFETCH(QString, typed);
    Window w;
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    if (!typed.isEmpty()) {
        rules->text()->setFocus();
        rules->text()->moveCursor(QTextCursor::End);
        QTest::keyClicks(rules->text(), typed);
        rules->close();
        QVERIFY(w.activate());
        w->showRules();
        QCOMPARE(waitForModal<RulesDialog>(), rules);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rules->okButton()));
    QTest::keyClick(rules->okButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rules->text()));
    QAccessibleTextInterface* reading =
        QAccessible::queryAccessibleInterface(rules->text())->textInterface();
    QVERIFY(reading);
    int start = -1;
    int end = -1;
    QCOMPARE(
        reading->textAtOffset(reading->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed(),
        QString("Press F2 To Start a New Game."));
    rules->close();
}

void TestWindow::rulesReadWholeHoweverTheyAreEdited_data()
{
    // typed into the rules with the caret at `caret` (-1: the end), after
    // selecting everything if `all`; "\n" presses Return, "\b" Backspace
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caretLine"); // words on the caret's line after typing
    QTest::addColumn<QStringList>("sentences"); // read one after another; none: not listed
    QTest::newRow("as shown")
        << -2 << false << ""
        << "Press F2 To Start a New Game."
        << QStringList{"\nPress F2 To Start a New Game.\n",
                       "\nThe object of the game is to win $1000. ",
                       "You bet on the order in which the horses are going to finish the race.",
                       "Correct first place earns you $50, second $20, third $10. ",
                       "The price of each race is $10. ",
                       "Your Bankroll begins at $200.\n",
                       "\nGood Luck!!!"};
    QTest::newRow("words added at the end") << -1 << false << " Bye\nand more"
                                            << "and more" << QStringList();
    QTest::newRow("a line broken in two") << 5 << false << "\nX"
                                          << "Xs F2 To Start a New Game." << QStringList();
    QTest::newRow("last line taken back")
        << -1 << false << QString(13, '\b') << "" << QStringList();
    QTest::newRow("ending on a new line") << -1 << false << "\n"
                                          << "" << QStringList();
    QTest::newRow("everything replaced") << 0 << true << "Gone"
                                         << "Gone" << QStringList{"Gone"};
    QTest::newRow("everything removed") << 0 << true << "\b"
                                        << "" << QStringList();
    // a blank line goes with the sentence after it, at the end with the one
    // before it: a sentence of line breaks or spaces alone stopped readers
    QTest::newRow("blank lines at the top") << 1 << false << "\n\n"
                                            << "Press F2 To Start a New Game." << QStringList();
    QTest::newRow("lines of spaces between sentences")
        << 0 << true << "One. Two.\n  \n \nThree."
        << "Three." << QStringList{"One. ", "Two.\n", "  \n \nThree."};
    QTest::newRow("blank lines at the end") << 0 << true << "One. Two.\n \n  "
                                            << "" << QStringList{"One. ", "Two.\n \n  "};
    QTest::newRow("blank lines after the rules") << -1 << false << "\n \n"
                                                 << "" << QStringList();
    QTest::newRow("blank lines alone") << 0 << true << "\n \n"
                                       << "" << QStringList{"\n \n"};
}

void TestWindow::rulesReadWholeHoweverTheyAreEdited()
{
    // The rules stay editable. However they are edited, a screen reader
    // reviewing them, at any offset and by any unit, gets the text as it
    // stands, and nothing complains.
    QFETCH(int, caret);
    QFETCH(bool, all);
    QFETCH(QString, typed);
    QFETCH(QString, caretLine);
    QFETCH(QStringList, sentences);
    Window w;
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    QTextEdit* text = rules->text();
    QTest::keyClick(rules->okButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
    if (all) {
        text->selectAll();
    } else if (caret != -2) {
        QTextCursor at = text->textCursor();
        at.setPosition(caret == -1 ? text->document()->characterCount() - 1 : caret);
        text->setTextCursor(at);
    }
    for (const QChar c : typed) {
        if (c == '\n')
            QTest::keyClick(text, Qt::Key_Return);
        else if (c == '\b')
            QTest::keyClick(text, Qt::Key_Backspace);
        else
            QTest::keyClicks(text, QString(c));
    }
    text->repaint(); // laid out at its width, as a screen reader finds it

    QTest::failOnWarning(QRegularExpression(".*"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text);
    QAccessibleTextInterface* reading = accessible->textInterface();
    QVERIFY(reading);
    const QString whole = text->toPlainText();
    QCOMPARE(accessible->text(QAccessible::Value), whole);
    const int count = reading->characterCount();
    QCOMPARE(count, int(whole.size()));
    QCOMPARE(reading->text(0, count), whole);

    int start = -1;
    int end = -1;
    if (count > 0) { // what Backspace at the end would take
        QCOMPARE(reading->textBeforeOffset(count, QAccessible::CharBoundary, &start, &end),
                 whole.right(1));
        QCOMPARE(start, count - 1);
    }

    // "read current line"
    const QString line =
        reading->textAtOffset(reading->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    QCOMPARE(line.trimmed(), caretLine);
    QVERIFY(start <= reading->cursorPosition() && reading->cursorPosition() <= end);

    // every unit, from every offset and past both ends: each piece is the
    // text between the offsets given with it
    using Reader =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    for (const QAccessible::TextBoundaryType unit :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        for (const Reader read :
             {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
              &QAccessibleTextInterface::textAfterOffset}) {
            for (int offset = -2; offset <= count + 1; ++offset) {
                const QString piece = (reading->*read)(offset, unit, &start, &end);
                if (start < 0 || piece.isEmpty())
                    continue;
                QVERIFY2(0 <= start && start <= end && end <= count,
                         qPrintable(
                             QString("%1 at %2: %3-%4").arg(unit).arg(offset).arg(start).arg(end)));
                QCOMPARE(piece, whole.mid(start, end - start));
            }
        }
        for (int offset = -2; offset <= count + 1; ++offset) {
            reading->characterRect(offset);
            reading->attributes(offset, &start, &end);
        }
    }

    // line by line, from the top: nothing left out, nothing read twice, and
    // a paragraph read as the lines it shows on screen
    QString lines;
    int lineCount = 0;
    for (int offset = 0; offset < count; offset = end, ++lineCount) {
        lines += reading->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY(end > start);
    }
    QCOMPARE(lines, whole);
    if (whole.contains("The object of the game"))
        QVERIFY(lineCount > whole.count('\n') + 1);

    // sentence by sentence, from the top, as a screen reader reads all: each
    // with words in it, unless the text has none
    QStringList read;
    for (int offset = 0; offset < count; offset = end) {
        read += reading->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY(end > start);
        QVERIFY2(!read.last().trimmed().isEmpty() || whole.trimmed().isEmpty(),
                 qPrintable(QString("blank sentence at %1-%2").arg(start).arg(end)));
    }
    QCOMPARE(read.join(QString()), whole);
    if (!sentences.isEmpty())
        QCOMPARE(read, sentences);
    rules->close();
}

void TestWindow::bridgeWarnsOnlyOfWhatMatters_data()
{
    // what reaches the game's standard error of the bridge's notices of what
    // a screen reader does
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("heard");
    const QByteArray bridge("qt.accessibility.atspi");
    const QByteArray plain("default");
    QTest::newRow("unknown event") << bridge << int(QtWarningMsg)
                                   << "Subscription string not handled: Window:Destroy:" << false;
    QTest::newRow("key read late")
        << plain << int(QtWarningMsg)
        << "QSpiApplication::keyEventError  org.freedesktop.DBus.Error.NoReply" << false;
    QTest::newRow("late answer")
        << plain << int(QtWarningMsg)
        << "QSpiApplication::notifyKeyboardListenerCallback with no queued key called" << false;
    QTest::newRow("other bridge warning")
        << bridge << int(QtWarningMsg)
        << "Could not find accessible on path: /org/a11y/atspi/accessible/1" << true;
    QTest::newRow("same words from elsewhere")
        << plain << int(QtWarningMsg) << "Subscription string not handled: from elsewhere" << true;
    QTest::newRow("not a warning")
        << plain << int(QtInfoMsg) << "QSpiApplication::keyEventError, not a warning" << true;
    QTest::newRow("scrolled to a sentence")
        << plain << int(QtInfoMsg)
        << "AtSpiAdaptor::ScrollSubstringTo doesn'take take scroll type into account." << false;
    QTest::newRow("no ScrollTo")
        << plain << int(QtWarningMsg)
        << "AtSpiAdaptor::componentInterface does not implement \"ScrollTo\" "
           "QSpiObjectReference(...)"
        << false;
    QTest::newRow("no private connection")
        << bridge << int(QtWarningMsg)
        << "AtSpiAdaptor::applicationInterface does not implement \"GetApplicationBusAddress\" "
           "\"/org/a11y/atspi/accessible/root\""
        << false;
    QTest::newRow("the same words as a warning")
        << plain << int(QtWarningMsg)
        << "AtSpiAdaptor::ScrollSubstringTo doesn'take take scroll type into account." << true;
}

void TestWindow::bridgeWarnsOnlyOfWhatMatters()
{
    QFETCH(QByteArray, category);
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, heard);
    const Window w; // the game's filter of messages, over the test's own handler
    if (heard)
        QTest::ignoreMessage(QtMsgType(type), qPrintable(message)); // fails unless it comes
    else
        QTest::failOnWarning(QRegularExpression(QRegularExpression::escape(message)));
    const QMessageLogger logger(nullptr, 0, nullptr, category.constData());
    if (type == QtWarningMsg)
        logger.warning("%s", qPrintable(message));
    else
        logger.info("%s", qPrintable(message));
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

void TestWindow::placesStayUnreadUntilEachHorseIsHome()
{
    // a hidden box is still read by screen readers, so it must not hold the
    // new race's result before that horse is home
    Window w(Window::Hide);
    w.draw->drawNext({2, 3, 1});
    w->startButton()->click();
    for (int n = 0; n < horseCount; ++n) {
        QVERIFY(!w->placeBox(n)->isVisibleTo(w.window.get()));
        QCOMPARE(w->placeBox(n)->text(), QString("0"));
    }
    const QStringList expected{"2", "3", "1"};
    // lane 3 (first place) is home first; the others have not told yet
    w.finishRace(2);
    QCOMPARE(w->placeBox(2)->text(), expected[2]);
    QCOMPARE(w->placeBox(0)->text(), QString("0"));
    QCOMPARE(w->placeBox(1)->text(), QString("0"));
    w.finishRace();
    for (int n = 0; n < horseCount; ++n)
        QCOMPARE(w->placeBox(n)->text(), expected[n]);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
