// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "Artwork.h"
#include "BetPanel.h"
#include "FocusRing.h"
#include "Layout.h"
#include "MoneyPanel.h"
#include "RaceField.h"
#include "RulesDialog.h"
#include "a11y/Announcer.h"
#include "a11y/ForScreenReaders.h"
#include "a11y/PlainMessage.h"
#include "a11y/ReadOnlyDisplay.h"
#include "desktop/ContrastRequest.h"
#include "wm/DialogPlacement.h"
#include "wm/TaskBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace cantrello {

namespace {
QString threeTimes(const QString& words)
{
    return words + QLatin1String("\n  ") + words + QLatin1String("\n    ") + words;
}
} // namespace

QString MainWindow::wonMessage() { return threeTimes(tr("You Won!!!")); }
QString MainWindow::lostMessage() { return threeTimes(tr("You Lost!!!")); }

MainWindow::MainWindow(Services services)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      playCue_(std::move(services.playCue)),
      game_(services.random ? std::move(services.random) : std::make_unique<ClockRandom>()),
      scale_(fittingScale())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Cantrello"));
    setWindowIcon(artwork::appIcon());
    setFont(scale_.font(layout::windowPoints, false));

    adaptForScreenReaders(*this);
    buildField();
    buildMenus();
    announcer_ = new Announcer(field_);
    describeForScreenReaders();
    new FocusRing(this, scale_);
    // as designed until the desktop answers, and after as it asks
    auto* contrast = new ContrastRequest(this);
    connect(contrast, &ContrastRequest::changed, this, [this](bool high) {
        bets_->setHighContrast(high);
        money_->setHighContrast(high);
    });
    // the bar as the window lays it out at that width, which in some styles
    // is not its preferred height
    const QSize client = scale_.toPixels(layout::windowClientSize);
    resize(client.width(), client.height() + menuBar()->heightForWidth(client.width()));

    raceClock_.start();
    // precise timing keeps the 220 ms and 230 ms lanes apart over a race
    raceTimer_.setTimerType(Qt::PreciseTimer);
    raceTimer_.setSingleShot(true);
    connect(&raceTimer_, &QTimer::timeout, this, [this] {
        // the finish is measured afresh: the player may have narrowed the window
        game_.advanceTo(raceClockNow(), field_->finishLine());
        scheduleNextStride();
    });
    connect(start_, &QPushButton::clicked, this, [this] {
        // the horses jump back to the start without a word otherwise: a
        // player who cannot see them would take the fresh charge for a slip
        const bool again = game_.racing();
        game_.startRace(raceClockNow());
        if (again)
            announcer_->announce(tr("Race started again"));
    });
    connect(bets_, &BetPanel::betSelected, this, [this](int bet) { game_.selectBet(bet); });

    game_.setListener(this);
    game_.open();
    bets_->select(game_.bet());
    sound_->setChecked(game_.soundOn());
    for (int n = 0; n < horseCount; ++n)
        syncPlaceBox(n);
    field_->setFocus();
}

layout::Scale MainWindow::fittingScale()
{
    // the bar the window will have, measured before it has one: the same
    // titles in the same font
    QMenuBar bar;
    bar.setFont(layout::Scale::ofDesktop().menuBarFont(QApplication::font("QMenuBar")));
    bar.addMenu(tr("&Game"));
    bar.addMenu(tr("&Help"));
    return layout::Scale::ofDesktopFitting(layout::windowClientSize, bar.sizeHint().height());
}

MainWindow::~MainWindow()
{
    // dialogs still open go first, while the game they report to is alive
    game_.setListener(nullptr);
    qDeleteAll(findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::buildField()
{
    field_ = new RaceField(game_, scale_, this);
    field_->setObjectName(QStringLiteral("field"));
    // a stop for Tab, where the focus starts; a click on the field leaves the
    // focus where it was, so Space after it still starts a race
    field_->setFocusPolicy(Qt::TabFocus);
    setCentralWidget(field_);

    // creation order is stacking order: later widgets lie in front
    start_ = new QPushButton(tr("Start"), field_);
    start_->setObjectName(QStringLiteral("start"));
    start_->setGeometry(scale_.toPixels(layout::startButton));
    start_->setFont(scale_.font(layout::windowPoints, true));
    start_->setAutoDefault(true); // Enter presses it while it has the focus
    start_->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %2; color: black; border: %1px outset %3; }"
            "QPushButton:pressed { border-style: inset; }"
            // the focus ring round it shows the focus: nothing inside
            "QPushButton:focus { outline: none; }")
            .arg(scale_.lineWidth(2))
            .arg(layout::startYellow.name(), layout::startBorder.name()));

    for (int n = 0; n < horseCount; ++n) {
        auto* box = new ReadOnlyDisplay(field_);
        box->setObjectName(QStringLiteral("place%1").arg(n + 1));
        box->setGeometry(scale_.toPixels({layout::placeBoxLeft, layout::laneTop[n],
                                          layout::placeBoxWidth, layout::horseHeight}));
        box->setFont(scale_.font(layout::placePoints, true));
        box->hide();
        placeBoxes_[n] = box;
    }
    bets_ = new BetPanel(scale_, field_);
    money_ = new MoneyPanel(scale_, field_);
}

void MainWindow::buildMenus()
{
    // the desktop's menu font, not the window's text, which grows with the
    // general font; in the design's proportion, so that the bar on a desktop
    // of the design's own fonts is the design's
    menuBar()->setFont(scale_.menuBarFont(QApplication::font(menuBar())));
    QMenu* gameMenu = menuBar()->addMenu(tr("&Game"));
    newGame_ = gameMenu->addAction(tr("&New"), this, [this] {
        game_.newGame();
        announceNewGame();
    });
    newGame_->setShortcut(Qt::Key_F2);
    gameMenu->addSeparator();
    sound_ = gameMenu->addAction(tr("&Sound"));
    sound_->setCheckable(true);
    connect(sound_, &QAction::toggled, this, [this](bool on) { game_.setSoundOn(on); });
    // the menu closes as the item is chosen: say what became of the sound
    connect(sound_, &QAction::triggered, this,
            [this](bool on) { announcer_->announce(on ? tr("Sound on") : tr("Sound off")); });
    gameMenu->addSeparator();
    exit_ = gameMenu->addAction(tr("E&xit"), this, &QWidget::close);

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    rules_ = helpMenu->addAction(tr("&Playing Instructions..."), this, &MainWindow::showRules);
    rules_->setShortcut(Qt::Key_F1);
    for (QAction* a : {newGame_, rules_})
        a->setShortcutContext(Qt::ApplicationShortcut);
}

void MainWindow::describeForScreenReaders()
{
    field_->setAccessibleName(tr("Race field"));
    field_->setAccessibleDescription(
        tr("Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a "
           "rider in navy blue, horse 3 black with a rider in pale yellow"));
    start_->setAccessibleDescription(tr("Start a race; each race costs $10"));
    for (int n = 0; n < horseCount; ++n)
        placeBoxes_[n]->setAccessibleName(tr("Place of horse %1").arg(n + 1));
}

void MainWindow::showRules()
{
    // One dialog, hidden as it closes: a screen reader may still ask about a
    // dialog for a while after it closed, and a deleted one leaves it asking
    // into the void.
    if (!rulesDialog_) {
        rulesDialog_ = new RulesDialog(this, scale_);
        rulesDialog_->setWindowModality(Qt::ApplicationModal);
        placeWhereQDialogMeans(*rulesDialog_);
    }
    if (rulesDialog_->isVisible())
        return;
    keepOutOfTaskBar(rulesDialog_); // a window manager forgets it as a window closes
    // shown without a nested event loop, so whoever asked (a menu, a key, an
    // assistive tool) gets control back at once
    rulesDialog_->show();
}

void MainWindow::syncPlaceBox(int n)
{
    const Lane& lane = game_.lane(n);
    // a hidden box keeps its old text: a screen reader could otherwise read
    // a race's result before the horses are home
    const QString text = QString::number(lane.place);
    if ((lane.placeShown || lane.place == 0) && placeBoxes_[n]->text() != text)
        placeBoxes_[n]->setText(text);
    placeBoxes_[n]->setVisible(lane.placeShown);
}

void MainWindow::cuePlayed(Cue cue)
{
    if (playCue_)
        playCue_(cue);
}

void MainWindow::scheduleNextStride()
{
    const std::optional<Millis> due = game_.nextStepDue();
    if (!due) {
        raceTimer_.stop();
        return;
    }
    raceTimer_.start(std::chrono::milliseconds(std::max<Millis>(0, *due - raceClockNow())));
}

void MainWindow::raceStarted()
{
    for (int n = 0; n < horseCount; ++n) {
        syncPlaceBox(n);
        field_->laneMoved(n);
    }
    scheduleNextStride(); // every lane counts afresh from now
}

void MainWindow::laneMoved(int lane)
{
    if (field_)
        field_->laneMoved(lane);
}

void MainWindow::laneFinished(int lane)
{
    syncPlaceBox(lane); // the others are still running, or already home
}

void MainWindow::bankrollShown(Money money) { money_->showMoney(money); }

void MainWindow::raceFinished()
{
    const Places& places = game_.places();
    announcer_->announce(tr("Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.")
                             .arg(BetPanel::ordinal(places[0]), BetPanel::ordinal(places[1]),
                                  BetPanel::ordinal(places[2]),
                                  money_->figure()->text()));
}

void MainWindow::announceNewGame()
{
    announcer_->announce(tr("New game. Bankroll %1.").arg(money_->figure()->text()));
}

void MainWindow::gameOver(Outcome outcome)
{
    // one box, hidden as it closes, as the rules are (see showRules)
    if (!gameOver_) {
        gameOver_ =
            new QMessageBox(QMessageBox::NoIcon, windowTitle(), QString(), QMessageBox::Ok, this);
        gameOver_->setObjectName(QStringLiteral("gameOverMessage"));
        makeWordsPlain(*gameOver_);
        FocusRing::onButton(gameOver_->button(QMessageBox::Ok));
        gameOver_->setWindowModality(Qt::ApplicationModal);
        placeWhereQDialogMeans(*gameOver_);
        // the game resets once the player closes it
        connect(gameOver_, &QMessageBox::finished, this, [this] {
            game_.gameOverDismissed();
            announceNewGame();
        });
    }
    gameOver_->setText(outcome == Outcome::Won ? wonMessage() : lostMessage());
    keepOutOfTaskBar(gameOver_);
    // shown after this tick returns, without a nested event loop; screen
    // readers read the message as it takes the focus: announced as well, it
    // was heard twice
    gameOver_->show();
}

} // namespace cantrello
