// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window as screen readers meet it, under the offscreen
// platform: the displays' text whole, the names and descriptions they are
// told, each announcement once, the menus and their items, the rules read as
// their dialog opens and at any offset however they are edited, the bridge's
// warnings, and the places kept from them until each horse is home.
#include "BetPanel.h"
#include "Layout.h"
#include "MoneyPanel.h"
#include "RulesDialog.h"
#include "WindowHarness.h"
#include "a11y/Announcer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace cantrello;
using harness::control;
using harness::waitForModal;
using harness::Window;

class TestScreenReaders : public QObject {
    Q_OBJECT
private slots:
    // as the game itself names the application: the message boxes carry it
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void screenReadersGetDisplaysWhole_data();
    void screenReadersGetDisplaysWhole();
    void betsPanelIsNamedOnce_data();
    void betsPanelIsNamedOnce();
    void whatScreenReadersAreTold_data();
    void whatScreenReadersAreTold();
    void menuItemsAsScreenReadersSeeThem_data();
    void menuItemsAsScreenReadersSeeThem();
    void onlyTheGamesMenusAreDescribedAnew_data();
    void onlyTheGamesMenusAreDescribedAnew();
    void buttonsNameNoKeyTheyLack_data();
    void buttonsNameNoKeyTheyLack();
    void rulesAreReadAsTheDialogOpens();
    void tabIntoTheRulesReadsTheirFirstWords_data();
    void tabIntoTheRulesReadsTheirFirstWords();
    void rulesReadWholeHoweverTheyAreEdited_data();
    void rulesReadWholeHoweverTheyAreEdited();
    void bridgeWarnsOnlyOfWhatMatters_data();
    void bridgeWarnsOnlyOfWhatMatters();
    void placesStayUnreadUntilEachHorseIsHome();
};

void TestScreenReaders::screenReadersGetDisplaysWhole_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("text");
    QTest::newRow("figure") << "figure"
                            << "$200";
    QTest::newRow("place 1") << "place 1"
                             << "3";
}

void TestScreenReaders::screenReadersGetDisplaysWhole()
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
    QAccessibleInterface* shown =
        QAccessible::queryAccessibleInterface(control(*w.window, display));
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
    // a review of the screen starts at the caret: at the first character,
    // for a text just shown, and where the player moved it after
    QCOMPARE(reading->cursorPosition(), 0);
    QWidget* box = control(*w.window, display);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(reading->cursorPosition(), int(text.size()));
    // a race that changes the figure and the places
    w.draw->drawNext({1, 2, 3});
    w->startButton()->click();
    w.finishRace();
    QVERIFY(reading->text(0, reading->characterCount()) != text);
    QCOMPARE(reading->cursorPosition(), 0);
    QVERIFY(shown->state().readOnly);
    QVERIFY(shown->state().focusable);
}

void TestScreenReaders::betsPanelIsNamedOnce_data()
{
    QTest::addColumn<int>("bet");
    for (int bet = 0; bet < betCount; ++bet)
        QTest::addRow("bet %d", bet + 1) << bet;
}

void TestScreenReaders::betsPanelIsNamedOnce()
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

void TestScreenReaders::whatScreenReadersAreTold_data()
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

void TestScreenReaders::whatScreenReadersAreTold()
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
        QMessageBox* box = w.playLastRace(99, {1, 2, 3});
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

void TestScreenReaders::menuItemsAsScreenReadersSeeThem_data()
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

void TestScreenReaders::menuItemsAsScreenReadersSeeThem()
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

void TestScreenReaders::onlyTheGamesMenusAreDescribedAnew_data()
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

void TestScreenReaders::onlyTheGamesMenusAreDescribedAnew()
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

void TestScreenReaders::buttonsNameNoKeyTheyLack_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Start") << "Start";
    // Enter presses it while it has the focus: Qt then counts it the default
    QTest::newRow("Start with the focus") << "focused Start";
    QTest::newRow("OK in the rules") << "rules' OK";
    QTest::newRow("OK of the end-of-game message") << "message's OK";
}

void TestScreenReaders::buttonsNameNoKeyTheyLack()
{
    // A screen reader reads a button's key from its actions' key bindings,
    // or else from its accelerator: none of them names a key, since none
    // has one but Enter and Space, which press any button with the focus.
    // The button is still pressed through its interface.
    QFETCH(QString, button);
    Window w;
    QPushButton* pressed = w->startButton();
    if (button == "focused Start") {
        pressed->setFocus(Qt::TabFocusReason);
        QVERIFY(pressed->hasFocus() && pressed->isDefault());
    } else if (button == "rules' OK") {
        w->showRules();
        auto* rules = waitForModal<RulesDialog>();
        QVERIFY(rules);
        pressed = rules->okButton();
    } else if (button == "message's OK") {
        QMessageBox* box = w.playLastRace(99, {1, 2, 3});
        QVERIFY(box);
        pressed = qobject_cast<QPushButton*>(box->buttons().value(0));
        QVERIFY(pressed);
    }
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(pressed);
    QVERIFY(reading);
    QCOMPARE(reading->role(), QAccessible::Button);
    QCOMPARE(reading->text(QAccessible::Name), pressed->text().remove('&'));
    QCOMPARE(reading->text(QAccessible::Accelerator), QString());
    QCOMPARE(bool(reading->state().defaultButton), pressed->isDefault());
    QAccessibleActionInterface* acting = reading->actionInterface();
    QVERIFY(acting);
    QVERIFY(acting->actionNames().contains(QAccessibleActionInterface::pressAction()));
    for (const QString& action : acting->actionNames())
        QVERIFY2(acting->keyBindingsForAction(action).join("").isEmpty(), qPrintable(action));
    QSignalSpy clicked(pressed, &QAbstractButton::clicked);
    acting->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(clicked.wait());
}

void TestScreenReaders::rulesAreReadAsTheDialogOpens()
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

void TestScreenReaders::tabIntoTheRulesReadsTheirFirstWords_data()
{
    QTest::addColumn<QString>("typed"); // while the rules showed before
    QTest::newRow("first opening") << "";
    QTest::newRow("opened again after typing") << "and more";
}

void TestScreenReaders::tabIntoTheRulesReadsTheirFirstWords()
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

void TestScreenReaders::rulesReadWholeHoweverTheyAreEdited_data()
{
    // typed into the rules with the caret at `caret` (-1: the end), after
    // selecting everything if `all`; "\n" presses Return, "\b" Backspace
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caretLine");     // words on the caret's line after typing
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

void TestScreenReaders::rulesReadWholeHoweverTheyAreEdited()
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

void TestScreenReaders::bridgeWarnsOnlyOfWhatMatters_data()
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

void TestScreenReaders::bridgeWarnsOnlyOfWhatMatters()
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

void TestScreenReaders::placesStayUnreadUntilEachHorseIsHome()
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

QTEST_MAIN(TestScreenReaders)
#include "test_screen_readers.moc"
