// The real main window under the offscreen platform: its design, its menus,
// the rules dialog, the message boxes and a whole race on real timers.
#include "WindowHarness.h"
#include "frmHorse.h"
#include "frmInstructBox.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace cantrello;

using harness::whenModalOpens;
using harness::Window;

namespace {

QRect px(int left, int top, int width, int height) // twips to pixels, for the table below
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0),
                 qRound(height / 15.0));
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void windowDesign();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void stackingOrder();
    void menus();
    void tabOrderAndFocus();
    void startsAFreshGame();
    void rulesDialog();
    void rulesDialogDuringARace();
    void endOfGameMessages_data();
    void endOfGameMessages();
    void keyboardBetsAndStart();
    void screenReadersHearEveryControl_data();
    void screenReadersHearEveryControl();
    void typingIntoBoxesChangesNothing();
    void soundMenuSilencesCues();
    void aWholeRaceOnRealTimers();
};

void TestWindow::windowDesign()
{
    Window w;
    frmHorse& f = *w.form;
    QCOMPARE(f.windowTitle(), QString("Cantrello"));
    QCOMPARE(f.client()->size(), QSize(609, 355));
    QVERIFY(f.menuBar()->geometry().bottom() < f.client()->geometry().top());
    QCOMPARE(f.scaleWidth(), 9135.0f);
    const Qt::WindowFlags flags = f.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!f.windowIcon().isNull());
    QCOMPARE(f.client()->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(f.Command1->text(), QString("Start"));
    QVERIFY(f.Command1->font().bold());
    QCOMPARE(f.Command1->grab().toImage().pixelColor(20, 60), QColor(255, 255, 0));
    QCOMPARE(f.Text[0]->font().pointSizeF(), 24.0);
    QCOMPARE(f.TextMoney->font().pointSizeF(), 9.75);
    QCOMPARE(f.TextMoney->palette().color(QPalette::Text), QColor(255, 255, 0));
    QCOMPARE(f.TextMoney->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(f.fraSpeed->title(), QString("Bets"));
    QCOMPARE(f.Frame3->title(), QString("Money"));
    // the labels of column 3 read 2, 1, 3 in the colours of horses 1, 2, 3
    QCOMPARE(f.Label2[2]->text().trimmed(), QString("2"));
    QCOMPARE(f.Label2[10]->text(), QString("1"));
    QCOMPARE(f.Label2[11]->text(), QString("3"));
    QCOMPARE(f.Label2[2]->palette().color(QPalette::WindowText), QColor(128, 64, 0));
    QCOMPARE(f.Label2[10]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    QCOMPARE(f.Label2[11]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // the field shows the start line in yellow at x 88
    const QImage field = f.client()->grab().toImage();
    QCOMPARE(field.pixelColor(88, 100), QColor(255, 255, 0));
    QCOMPARE(field.pixelColor(40, 200), QColor(255, 255, 0));
    QCOMPARE(field.pixelColor(300, 100), QColor(0, 128, 0));
}

void TestWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("horse 1 waits above its line") << "Picture1" << px(0, 100, 1215, 855);
    QTest::newRow("horse 2") << "Picture2" << px(0, 1080, 1215, 855);
    QTest::newRow("horse 3") << "Picture3" << px(0, 2040, 1215, 855);
    QTest::newRow("place box 3") << "Text3" << px(8520, 2040, 495, 855);
    QTest::newRow("start") << "Command1" << px(360, 3360, 615, 1695);
    QTest::newRow("bets") << "fraSpeed" << px(1320, 3120, 3735, 2055);
    QTest::newRow("option 1") << "Option1" << px(1560, 3480, 255, 195);
    QTest::newRow("option 6") << "Option6" << px(1560 + 3000, 3480, 255, 255);
    QTest::newRow("money") << "Frame3" << px(5160, 3120, 3855, 2055);
    QTest::newRow("gauge column 1") << "Pic1" << px(5280, 3480, 375, 1575);
    QTest::newRow("gauge column 2") << "Pic2" << px(5640, 3480, 375, 1575);
    QTest::newRow("figure") << "TextMoney" << px(6720, 3240, 735, 285);
}

void TestWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Window w(Window::hidden());
    auto* control = w.form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void TestWindow::stackingOrder()
{
    Window w(Window::hidden());
    frmHorse& f = *w.form;
    const auto children = f.client()->children();
    const auto at = [&](QObject* o) { return children.indexOf(o); };
    for (auto* option : f.Option)
        QVERIFY(at(option) > at(f.fraSpeed));
    for (int k = 0; k < 10; ++k) {
        QVERIFY(at(f.Pic[k]) > at(f.Frame3));
        if (k > 0)
            QVERIFY(at(f.Pic[k]) > at(f.Pic[k - 1])); // the right column in front
    }
    QCOMPARE(at(f.TextMoney), children.size() - 1); // in front of everything
}

void TestWindow::menus()
{
    Window w(Window::hidden());
    frmHorse& f = *w.form;
    const auto menus = f.menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QString("&Game"));
    QCOMPARE(menus[1]->text(), QString("&Help"));
    const auto game = menus[0]->menu()->actions();
    QCOMPARE(game.size(), 5);
    QCOMPARE(game[0]->text(), QString("&New"));
    QCOMPARE(game[0]->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(game[1]->isSeparator());
    QCOMPARE(game[2]->text(), QString("&Sound"));
    QVERIFY(game[2]->isCheckable() && game[2]->isChecked());
    QVERIFY(game[3]->isSeparator());
    QCOMPARE(game[4]->text(), QString("E&xit"));
    const auto help = menus[1]->menu()->actions();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help[0]->text(), QString("&Playing Instructions..."));
    QCOMPARE(help[0]->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestWindow::tabOrderAndFocus()
{
    Window w;
    frmHorse& f = *w.form;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Picture[0]));
    const std::vector<QWidget*> order{
        f.Picture[0], f.Command1,  f.Text[0],   f.Text[1],   f.Text[2], f.Picture[1],
        f.Picture[2], f.Option[1], f.Option[0], f.Pic[0],    f.Pic[1],  f.Pic[2],
        f.Option[2],  f.Option[3], f.Option[4], f.Option[5], f.Pic[3],  f.Pic[4],
        f.Pic[5],     f.Pic[6],    f.Pic[7],    f.Pic[8],    f.Pic[9],  f.TextMoney};
    std::vector<QWidget*> chain{f.Picture[0]};
    for (QWidget* at = f.Picture[0]->nextInFocusChain(); at != f.Picture[0];
         at = at->nextInFocusChain()) {
        if (at->focusPolicy() & Qt::TabFocus)
            chain.push_back(at);
    }
    QCOMPARE(chain, order);
    // Tab skips the hidden place boxes
    QTest::keyClick(f.Picture[0], Qt::Key_Tab);
    QTest::keyClick(f.Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Picture[1]));
}

void TestWindow::startsAFreshGame()
{
    Window w;
    frmHorse& f = *w.form;
    QCOMPARE(f.TextMoney->text(), QString("$200"));
    QVERIFY(f.Pic[0]->isVisible() && f.Pic[1]->isVisible() && !f.Pic[2]->isVisible());
    QVERIFY(f.Option[0]->isChecked());
    for (auto* t : f.Text)
        QVERIFY(!t->isVisible());
    QVERIFY(f.mnuSound->isChecked());
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    QCOMPARE((*w.cues), std::vector<std::string>{folder + "/New.wav"});
}

void TestWindow::rulesDialog()
{
    Window w;
    for (int opening = 0; opening < 2; ++opening) {
        bool inspected = false;
        whenModalOpens<frmInstructBox>([&](frmInstructBox* box) {
            QCOMPARE(box->windowTitle(), QString("Playing Instructions"));
            QCOMPARE(box->size(), QSize(370, 222));
            QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(box->txtInstruct->toPlainText(),
                     QString("\nPress F2 To Start a New Game.\n\nThe object of the game is to win "
                             "$1000. You bet on the order in which the horses are going to "
                             "finish the race.Correct first place earns you $50, second $20, "
                             "third $10. The price of each race is $10. Your Bankroll begins at "
                             "$200.\n\nGood Luck!!!"));
            QCOMPARE(box->txtInstruct->alignment(), Qt::AlignHCenter);
            QVERIFY(box->txtInstruct->geometry().bottom() > box->height()); // cut off
            QVERIFY(box->cmdOK->geometry().bottom() < box->height());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box->cmdOK));
            // the player may scribble in the rules; the next opening starts afresh
            box->txtInstruct->setFocus();
            QTest::keyClicks(box->txtInstruct, "scribble");
            QVERIFY(box->txtInstruct->toPlainText().contains("scribble"));
            inspected = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QApplication::setActiveWindow(w.form.get()); // offscreen has no window manager to do it
        QTest::keyClick(w.form.get(), Qt::Key_F1);
        QVERIFY(inspected);
        QVERIFY(!QApplication::activeModalWidget());
    }
    // OK closes it as well
    whenModalOpens<frmInstructBox>(
        [](frmInstructBox* box) { QTest::mouseClick(box->cmdOK, Qt::LeftButton); });
    w.form->mnuInstructions_Click();
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWindow::rulesDialogDuringARace()
{
    Window w;
    frmHorse& f = *w.form;
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    float leftWhenOpened = -1;
    float leftBeforeClose = -1;
    whenModalOpens([&](QWidget* modal) {
        leftWhenOpened = f.Picture[0]->left();
        QTest::qWait(700); // the race goes on behind the dialog
        leftBeforeClose = f.Picture[0]->left();
        modal->close();
    });
    f.mnuInstructions_Click();
    QVERIFY2(leftBeforeClose >= leftWhenOpened + 800, qPrintable(QString::number(leftBeforeClose)));
}

void TestWindow::endOfGameMessages_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<Places>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figure"); // behind the message
    QTest::newRow("won") << 99 << Places{1, 2, 3} << "You Won!!!\n  You Won!!!\n    You Won!!!"
                         << "$1060";
    QTest::newRow("lost") << 1 << Places{2, 3, 1} << "You Lost!!!\n  You Lost!!!\n    You Lost!!!"
                          << "$0";
}

void TestWindow::endOfGameMessages()
{
    QFETCH(int, money);
    QFETCH(Places, order);
    QFETCH(QString, text);
    QFETCH(QString, figure);
    Window w(Window::hidden());
    frmHorse& f = *w.form;
    f.game().setMoney(Money16(money));
    w.drawNext(order);
    f.game().Command1_Click();
    f.Timer[0]->setEnabled(false); // lanes 1 and 2 are home already
    f.Timer[1]->setEnabled(false);
    f.Timer[2]->blockSignals(true); // the test steps lane 3 itself

    QString seenText, seenTitle, seenFigure;
    whenModalOpens<QMessageBox>([&](QMessageBox* box) {
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenFigure = f.TextMoney->text();
        box->button(QMessageBox::Ok)->click();
    });
    for (int i = 0; i < 23; ++i)
        f.game().Timer3_Timer();
    QCOMPARE(seenTitle, QString("Cantrello"));
    QCOMPARE(seenText, text);
    QCOMPARE(seenFigure, figure);
    QCOMPARE(f.TextMoney->text(), QString("$200"));
    QCOMPARE(int(f.game().Money()), 20);
}

void TestWindow::keyboardBetsAndStart()
{
    Window w;
    frmHorse& f = *w.form;
    f.Option[0]->setFocus();
    QTest::keyClick(f.Option[0], Qt::Key_Right);
    QVERIFY(f.Option[1]->isChecked());
    QVERIFY(!f.Option[0]->isChecked());
    w.drawNext({1, 3, 2}); // what column 2 says
    f.Command1->setFocus();
    QTest::keyClick(f.Command1, Qt::Key_Space);
    QCOMPARE(int(f.game().Money()), 27);
    QTest::keyClick(f.Command1, Qt::Key_Return);
    QCOMPARE(int(f.game().Money()), 34);
    QVERIFY(f.Timer[0]->isTicking());
}

void TestWindow::screenReadersHearEveryControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // what the control says it holds, if anything
    QTest::addColumn<int>("role");
    QTest::newRow("bet 1") << "Option1"
                           << "Horse 1 first, horse 2 second, horse 3 third"
                           << "" << int(QAccessible::RadioButton);
    QTest::newRow("bet 4") << "Option4"
                           << "Horse 1 second, horse 2 third, horse 3 first"
                           << "" << int(QAccessible::RadioButton);
    QTest::newRow("bet 6") << "Option6"
                           << "Horse 1 third, horse 2 second, horse 3 first"
                           << "" << int(QAccessible::RadioButton);
    QTest::newRow("start") << "Command1"
                           << "Start"
                           << "" << int(QAccessible::Button);
    QTest::newRow("figure") << "TextMoney"
                            << "Bankroll"
                            << "$200" << int(QAccessible::EditableText);
    QTest::newRow("place box") << "Text2"
                               << "Place of horse 2"
                               << "0" << int(QAccessible::EditableText);
    QTest::newRow("horse") << "Picture3"
                           << "Horse 3"
                           << "" << -1;
    QTest::newRow("gauge") << "Pic1"
                           << "Bankroll gauge, column 1"
                           << "" << -1;
}

void TestWindow::screenReadersHearEveryControl()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, role);
    Window w(Window::hidden());
    QWidget* widget = w.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(a11y);
    QCOMPARE(a11y->text(QAccessible::Name), name);
    QVERIFY(!a11y->text(QAccessible::Description).isEmpty());
    if (role >= 0)
        QCOMPARE(int(a11y->role()), role);
    if (!value.isEmpty())
        QCOMPARE(a11y->text(QAccessible::Value), value);
}

void TestWindow::typingIntoBoxesChangesNothing()
{
    Window w;
    frmHorse& f = *w.form;
    f.Text[0]->show();
    QTest::keyClicks(f.Text[0], "9");
    QTest::keyClicks(f.TextMoney, "999");
    QCOMPARE(int(f.game().Money()), 20);
    f.game().MoneyBox();
    QCOMPARE(f.TextMoney->text(), QString("$200"));
}

void TestWindow::soundMenuSilencesCues()
{
    Window w;
    frmHorse& f = *w.form;
    (*w.cues).clear();
    f.mnuSound->trigger();
    QVERIFY(!f.mnuSound->isChecked());
    QTest::keyClick(&f, Qt::Key_F2);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY((*w.cues).empty());
    f.mnuSound->trigger();
    QVERIFY(f.mnuSound->isChecked());
    QVERIFY((*w.cues).empty());
    QTest::keyClick(&f, Qt::Key_F2);
    QCOMPARE((*w.cues).size(), std::size_t(1));
}

void TestWindow::aWholeRaceOnRealTimers()
{
    Window w;
    frmHorse& f = *w.form;
    w.drawNext({3, 1, 2});
    std::vector<int> arrivals;
    for (int n = 0; n < 3; ++n) {
        connect(f.Timer[n], &vb::Timer::tick, &f, [&f, &arrivals, n] {
            // runs after the game's own handler for the same tick
            if (!f.Timer[n]->isTicking() && f.Text[n]->isVisible())
                arrivals.push_back(n + 1);
        });
    }
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(int(f.game().Money()), 19); // column 1 names none of 3, 1, 2
    QCOMPARE(f.TextMoney->text(), QString("$200"));
    QTRY_COMPARE_WITH_TIMEOUT(arrivals.size(), std::size_t(3), 10000);
    // horse 2 came first, horse 3 second, horse 1 last: as the place boxes say
    QCOMPARE(arrivals, (std::vector<int>{2, 3, 1}));
    QCOMPARE(f.Text[0]->text(), QString("3"));
    QCOMPARE(f.Text[1]->text(), QString("1"));
    QCOMPARE(f.Text[2]->text(), QString("2"));
    QCOMPARE(f.TextMoney->text(), QString("$190"));
    for (auto* p : f.Picture)
        QCOMPARE(p->left(), 0.0f);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
