// SPDX-License-Identifier: GPL-3.0-or-later
// The game in German and French: menus, the rules and the messages are
// translated, nothing is left in English, and English stays as written; the
// rules fit their dialog and every caption its control in every language.
#include "BetPanel.h"
#include "MainWindow.h"
#include "RulesDialog.h"
#include "Translations.h"
#include "WindowHarness.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtMath>

using namespace cantrello;
using harness::waitForModal;
using harness::Window;

namespace {
// What a player reads: menu titles and items, the rules, the messages.
QStringList visibleTexts(MainWindow& window)
{
    QStringList texts;
    for (QAction* menu : window.menuBar()->actions()) {
        texts << menu->text();
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                texts << item->text();
    }
    RulesDialog rules(&window);
    texts << rules.windowTitle() << rules.text()->toPlainText() << rules.okButton()->text();
    texts << MainWindow::wonMessage() << MainWindow::lostMessage();
    texts << window.betPanel()->accessibleName() << window.betPanel()->button(0)->accessibleName();
    return texts;
}

// Where the last line of the rules ends, in the dialog's coordinates.
int bottomOfLastLine(const RulesDialog& rules)
{
    const QTextEdit* text = rules.text();
    const QTextBlock last = text->document()->lastBlock();
    const QTextLayout* lines = last.layout();
    const QRectF line = lines->lineAt(lines->lineCount() - 1).rect();
    const QRectF block = text->document()->documentLayout()->blockBoundingRect(last);
    const QPoint inViewport(0, qCeil(block.top() + line.bottom()) -
                                   text->verticalScrollBar()->value());
    return text->viewport()->mapTo(&rules, inViewport).y();
}

// Captions that do not fit the room their control gives them, each named
// with the width it needs and the width it has.
class Clipped {
public:
    void check(const QString& what, const QString& text, const QFont& font, const QRect& room)
    {
        const QSize needs = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
        if (needs.width() > room.width() || needs.height() > room.height())
            cut_ << QString("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                        .arg(what, text)
                        .arg(needs.width())
                        .arg(needs.height())
                        .arg(room.width())
                        .arg(room.height());
    }

    // within the button's frame and padding, as its style lays out the label
    void button(const QString& what, QPushButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        check(what, button->text(), button->font(),
              button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    }

    // the title where its style puts it, up to the right of the box's frame;
    // a box that draws its title itself carries it as its accessible name
    void groupBox(QGroupBox* box)
    {
        const QString title = box->title().isEmpty() ? box->accessibleName() : box->title();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = title;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QStyle* style = box->style();
        const QRect frame =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        label.setRight(std::min(label.right(), frame.right()));
        check("group box", title, box->font(), label);
    }

    // Each title where the menu bar places it; a title it has no room for
    // gets no place at all, but an arrow to a menu of the left-overs.
    void menuBar(QMenuBar* bar)
    {
        for (QAction* menu : bar->actions()) {
            const QRect place = bar->actionGeometry(menu);
            check("menu title", menu->text(), bar->font(),
                  place.isValid() && bar->rect().contains(place) ? place : QRect());
        }
    }

    // Qt's own title bar stands in for the window manager's, which no
    // offscreen test can see: its label between the icon and the buttons.
    void titleBar(QWidget* window)
    {
        QStyleOptionTitleBar option;
        option.initFrom(window);
        option.text = window->windowTitle();
        option.titleBarFlags = window->windowFlags();
        option.titleBarState = window->windowState();
        const QStyle* style = window->style();
        option.rect = QRect(0, 0, window->frameGeometry().width(),
                            style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window));
        check(
            "title", window->windowTitle(), QApplication::font("QMdiSubWindowTitleBar"),
            style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, window));
    }

    // a label's text inside its margin and indent
    void label(const QString& what, QLabel* label)
    {
        const int inset = label->margin() + std::max(label->indent(), 0);
        check(what, label->text(), label->font(),
              label->contentsRect().adjusted(inset, label->margin(), -inset, -label->margin()));
    }

    const QStringList& cut() const { return cut_; }

private:
    QStringList cut_;
};
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void cleanup();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void germanRulesAndMenus();
    void rulesEndAboveOk_data();
    void rulesEndAboveOk();
    void rulesWriteAmountsAsTheFigureDoes_data();
    void rulesWriteAmountsAsTheFigureDoes();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void endOfGameMessageFits_data();
    void endOfGameMessageFits();
};

void TestTranslations::cleanup()
{
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de_DE";
    QTest::newRow("French") << "fr_FR";
    QTest::newRow("Swiss German falls back to German") << "de_CH";
}

void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    MainWindow english;
    const QStringList before = visibleTexts(english);
    installTranslations(QLocale(language));
    MainWindow translated;
    const QStringList after = visibleTexts(translated);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        // "OK" and "Start" read the same in some languages; nothing else may
        if (before[i] == QLatin1String("OK") || before[i] == QLatin1String("Start"))
            continue;
        QVERIFY2(after[i] != before[i], qPrintable(language + ": " + before[i]));
    }
}

void TestTranslations::germanRulesAndMenus()
{
    installTranslations(QLocale(QLocale::German, QLocale::Germany));
    MainWindow window;
    const auto menus = window.menuBar()->actions();
    QCOMPARE(menus[0]->text(), QString("&Spiel"));
    QCOMPARE(menus[1]->text(), QString("&Hilfe"));
    QCOMPARE(window.rulesAction()->text(), QString::fromUtf8("Spiel&anleitung …"));
    RulesDialog rules(&window);
    QCOMPARE(rules.windowTitle(), QString("Spielanleitung"));
    const QString text = rules.text()->toPlainText();
    QVERIFY(text.startsWith("\nMit F2 beginnt ein neues Spiel.\n\n"));
    QVERIFY(text.contains(QString::fromUtf8("Viel Glück!!!")));
    QCOMPARE(MainWindow::wonMessage(), QString("Gewonnen!!!\n  Gewonnen!!!\n    Gewonnen!!!"));
}

void TestTranslations::rulesEndAboveOk_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en_US";
    QTest::newRow("German") << "de_DE";
    QTest::newRow("French") << "fr_FR";
}

void TestTranslations::rulesEndAboveOk()
{
    // the whole text, down to the wish of luck, shows above the OK button
    // in the dialog's one size, whatever the language
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    MainWindow window;
    RulesDialog rules(&window);
    rules.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rules));
    const QString out = qEnvironmentVariable("CANTRELLO_SHOTS");
    if (!out.isEmpty())
        rules.grab().save(out + "/rules-" + language.left(2) + ".png");
    QCOMPARE(rules.text()->verticalScrollBar()->value(), 0);
    const int lastLine = bottomOfLastLine(rules);
    const int ok = rules.okButton()->geometry().top();
    qInfo("%s: the last line ends at y = %d, OK begins at y = %d", qPrintable(language), lastLine,
          ok);
    QVERIFY2(lastLine <= ok, qPrintable(QString("%1 px behind OK").arg(lastLine - ok)));
}

void TestTranslations::rulesWriteAmountsAsTheFigureDoes_data() { rulesEndAboveOk_data(); }

void TestTranslations::rulesWriteAmountsAsTheFigureDoes()
{
    // every sum the rules name reads as the bankroll figure shows money
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    const QString figure = QCoreApplication::translate("cantrello::MoneyPanel", "$%1");
    const QString rules = RulesDialog::rulesText();
    for (int dollars : {1000, 50, 20, 10, 200}) {
        const QString amount = figure.arg(dollars);
        const QRegularExpression written("(^|\\D)" + QRegularExpression::escape(amount) +
                                         "(\\D|$)");
        QVERIFY2(rules.contains(written), qPrintable(amount));
    }
    const QRegularExpression otherwise("\\d\\s*\\$|\\$\\s+\\d");
    QVERIFY2(!rules.contains(otherwise), qPrintable(otherwise.match(rules).captured()));
}

void TestTranslations::captionsFitTheirControls_data() { rulesEndAboveOk_data(); }

void TestTranslations::captionsFitTheirControls()
{
    // every caption of the window and the rules whole, on the controls'
    // fixed sizes, in the controls' own fonts
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    Window w;
    const QString out = qEnvironmentVariable("CANTRELLO_SHOTS");
    if (!out.isEmpty())
        w->grab().save(out + "/window-" + language.left(2) + ".png");
    Clipped clipped;
    clipped.button("start button", w->startButton());
    for (QGroupBox* box : w->findChildren<QGroupBox*>())
        clipped.groupBox(box);
    clipped.menuBar(w->menuBar());
    w->showRules();
    RulesDialog* rules = waitForModal<RulesDialog>();
    QVERIFY(rules);
    clipped.titleBar(rules);
    clipped.button("OK button", rules->okButton());
    rules->close();
    QVERIFY2(clipped.cut().isEmpty(), qPrintable(clipped.cut().join("; ")));
}

void TestTranslations::endOfGameMessageFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("money");
    QTest::addColumn<Places>("order"); // bet 1 names 1, 2, 3
    for (const char* language : {"en_US", "de_DE", "fr_FR"}) {
        QTest::addRow("%s, won", language) << language << 99 << Places{1, 2, 3};
        QTest::addRow("%s, lost", language) << language << 1 << Places{2, 3, 1};
    }
}

void TestTranslations::endOfGameMessageFits()
{
    QFETCH(QString, language);
    QFETCH(int, money);
    QFETCH(Places, order);
    installTranslations(QLocale(language));
    Window w;
    w.game().setMoney(Money(money));
    w.draw->drawNext(order);
    w->startButton()->click();
    w.finishRace();
    QMessageBox* box = waitForModal<QMessageBox>();
    QVERIFY(box);
    Clipped clipped;
    clipped.titleBar(box);
    QLabel* text = box->findChild<QLabel*>("qt_msgbox_label");
    QVERIFY(text);
    QCOMPARE(text->text(), box->text());
    clipped.label("message", text);
    for (QAbstractButton* button : box->buttons())
        clipped.button("message button", qobject_cast<QPushButton*>(button));
    box->close();
    QVERIFY2(clipped.cut().isEmpty(), qPrintable(clipped.cut().join("; ")));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
