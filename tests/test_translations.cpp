// SPDX-License-Identifier: GPL-3.0-or-later
// The game in German and French: menus, the rules and the messages are
// translated, nothing is left in English, and English stays as written; the
// rules fit their dialog in every language.
#include "BetPanel.h"
#include "MainWindow.h"
#include "RulesDialog.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtMath>

using namespace cantrello;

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
    texts << window.betPanel()->title() << window.betPanel()->button(0)->accessibleName();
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

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
