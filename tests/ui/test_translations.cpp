// SPDX-License-Identifier: GPL-3.0-or-later
// The game in every language it speaks: menus, the rules and the messages
// are translated, nothing is left in English, and English stays as written;
// Qt's own texts follow; the rules fit their dialog and every caption its
// control in every language, drawn with a font that has its letters, at every
// pixel ratio.
#include "BetPanel.h"
#include "Linguas.h"
#include "MainWindow.h"
#include "Rooms.h"
#include "RulesDialog.h"
#include "Translations.h"
#include "WindowHarness.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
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

#include <vector>

using namespace cantrello;
using harness::bottomOfLastLine;
using harness::waitForModal;
using harness::Window;

namespace {
// Every language the game speaks, as a locale of its players: English as
// written, then each translation that translations/LINGUAS lists, by the name
// the game's and Qt's translation files give it (pt_BR, zh_CN).
struct Language {
    QString file;
    QLocale locale() const { return QLocale(file); }
};

std::vector<Language> translated()
{
    std::vector<Language> languages;
    for (const QString& file : harness::translatedLanguages())
        languages.push_back({file});
    return languages;
}

std::vector<Language> everyLanguage()
{
    std::vector<Language> all{{"en"}};
    const std::vector<Language> others = translated();
    all.insert(all.end(), others.begin(), others.end());
    return all;
}

// One row for each language, English first, the locale in a "language" column.
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const Language& l : everyLanguage())
        QTest::newRow(qPrintable(l.file)) << l.locale().name();
}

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
    RulesDialog rules(&window, layout::Scale::ofDesktop());
    texts << rules.windowTitle() << rules.text()->toPlainText() << rules.okButton()->text();
    texts << MainWindow::wonMessage() << MainWindow::lostMessage();
    texts << window.betPanel()->accessibleName() << window.betPanel()->button(0)->accessibleName();
    return texts;
}

// Captions that do not fit the room their control gives them, each named
// with the width it needs and the width it has.
class Clipped {
public:
    void check(const QString& what, const QString& text, const QFont& font, const QRect& room)
    {
        drawable(what, text, font);
        const QSize needs = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
        if (needs.width() > room.width() || needs.height() > room.height())
            cut_ << QString("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                        .arg(what, text)
                        .arg(needs.width())
                        .arg(needs.height())
                        .arg(room.width())
                        .arg(room.height());
    }

    void button(const QString& what, QPushButton* button)
    {
        check(what, button->text(), button->font(), harness::captionRoom(button));
    }

    // the title where its style puts it, up to the right of the box's frame
    void groupBox(QGroupBox* box)
    {
        QRect frame;
        QRect label = harness::titleRoom(box, &frame);
        label.setRight(std::min(label.right(), frame.right()));
        check("group box", harness::titleOf(box), box->font(), label);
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

    // Every letter drawn with a glyph of the font or of a fallback for its
    // script, not as a box: a Chinese caption is whole only where a font
    // with Chinese letters is installed.
    void drawable(const QString& what, QString text, const QFont& font)
    {
        text.replace(QRegularExpression("&(.)"), "\\1"); // the mnemonic's marker is not drawn
        QTextLayout layout(text, font);
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            if (run.glyphIndexes().contains(0))
                cut_ << QString("%1 \"%2\" has letters no font draws (%3 tried)")
                            .arg(what, text, run.rawFont().familyName());
    }

    const QStringList& cut() const { return cut_; }

private:
    QStringList cut_;
};
} // namespace

// Whether a text fits depends on the fonts and the style: the fit checks run
// in the look tier (test_translations_fit_<ratio>, which sets CANTRELLO_LOOK,
// at pixel ratios 1, 1.5 and 2), with the fonts the suite installs, and skip
// themselves in the unit tier, which holds with any.
#define FIT_CHECKS_IN_THE_LOOK_TIER_ONLY()                                                         \
    if (!qEnvironmentVariableIsSet("CANTRELLO_LOOK"))                                              \
    QSKIP("depends on the fonts and style: run as test_translations_fit_* (the look tier)")

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void everyListedLanguageIsBuiltIn();
    void qtTextsFollow_data();
    void qtTextsFollow();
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

void TestTranslations::initTestCase()
{
    QApplication::setApplicationName("Cantrello");
    QVERIFY2(!translated().empty(), "CANTRELLO_LINGUAS names no list of languages");
}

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
    for (const Language& l : translated())
        QTest::newRow(qPrintable(l.file)) << l.locale().name();
    QTest::newRow("Swiss German falls back to German") << "de_CH";
    QTest::newRow("Mexican Spanish falls back to Spanish") << "es_MX";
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

void TestTranslations::everyListedLanguageIsBuiltIn()
{
    // the languages the tables try are the ones the game carries
    QStringList builtIn = QDir(":/i18n").entryList({"cantrello_*.qm"});
    builtIn.replaceInStrings(QRegularExpression("^cantrello_(.+)\\.qm$"), "\\1");
    QStringList tested = harness::translatedLanguages();
    builtIn.sort();
    tested.sort();
    QCOMPARE(builtIn, tested);
}

void TestTranslations::qtTextsFollow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    for (const Language& l : translated())
        QTest::newRow(qPrintable(l.file)) << l.locale().name() << l.file;
}

void TestTranslations::qtTextsFollow()
{
    // the game's and Qt's translations both load, by the same name: Qt's
    // Brazilian Portuguese and Simplified Chinese are pt_BR and zh_CN too
    QFETCH(QString, language);
    QFETCH(QString, file);
    installTranslations(QLocale(language));
    QStringList loaded;
    for (const QTranslator* t : qApp->findChildren<QTranslator*>())
        loaded << QFileInfo(t->filePath()).fileName();
    loaded.sort();
    QCOMPARE(loaded, QStringList({"cantrello_" + file + ".qm", "qtbase_" + file + ".qm"}));
    // and Qt's buttons speak it: Cancel is translated in every language
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
}

void TestTranslations::germanRulesAndMenus()
{
    installTranslations(QLocale(QLocale::German, QLocale::Germany));
    MainWindow window;
    const auto menus = window.menuBar()->actions();
    QCOMPARE(menus[0]->text(), QString("&Spiel"));
    QCOMPARE(menus[1]->text(), QString("&Hilfe"));
    QCOMPARE(window.rulesAction()->text(), QString::fromUtf8("Spiel&anleitung …"));
    RulesDialog rules(&window, layout::Scale::ofDesktop());
    QCOMPARE(rules.windowTitle(), QString("Spielanleitung"));
    const QString text = rules.text()->toPlainText();
    QVERIFY(text.startsWith("\nMit F2 beginnt ein neues Spiel.\n\n"));
    QVERIFY(text.contains(QString::fromUtf8("Viel Glück!!!")));
    QCOMPARE(MainWindow::wonMessage(), QString("Gewonnen!!!\n  Gewonnen!!!\n    Gewonnen!!!"));
}

void TestTranslations::rulesEndAboveOk_data()
{
    FIT_CHECKS_IN_THE_LOOK_TIER_ONLY();
    addLanguageRows();
}

void TestTranslations::rulesEndAboveOk()
{
    // the whole text, down to the wish of luck, shows above the OK button
    // in the dialog's one size, with room to spare, whatever the language
    QFETCH(QString, language);
    installTranslations(QLocale(language));
    MainWindow window;
    RulesDialog rules(&window, layout::Scale::ofDesktop());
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
    QVERIFY2(
        ok - lastLine >= harness::roomAboveOk,
        qPrintable(
            QString("%1 px above OK, less than %2").arg(ok - lastLine).arg(harness::roomAboveOk)));
}

void TestTranslations::rulesWriteAmountsAsTheFigureDoes_data() { addLanguageRows(); }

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
    FIT_CHECKS_IN_THE_LOOK_TIER_ONLY();
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("money");
    QTest::addColumn<Places>("order"); // bet 1 names 1, 2, 3
    for (const Language& l : everyLanguage()) {
        QTest::addRow("%s, won", qPrintable(l.file)) << l.locale().name() << 99 << Places{1, 2, 3};
        QTest::addRow("%s, lost", qPrintable(l.file)) << l.locale().name() << 1 << Places{2, 3, 1};
    }
}

void TestTranslations::endOfGameMessageFits()
{
    QFETCH(QString, language);
    QFETCH(int, money);
    QFETCH(Places, order);
    installTranslations(QLocale(language));
    Window w;
    QMessageBox* box = w.playLastRace(money, order);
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
