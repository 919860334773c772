/*
 * Builds the game's main window and joins it to HorseGame. The constructor creates the controls,
 * passes raw pointers to them in a FormControls, connects clicks, menu items and lane timer ticks
 * to the game's handlers, and calls Form_Load once all is wired. Calls come back through the Form
 * interface, which gives the game the window's width, message boxes, sounds and the application
 * folder. FormServices can replace the sound player, the folder and the random source; an empty
 * field selects the built-in choice. Qt parents own the widgets and timers, while the window owns
 * the game and the image holders.
 */
#include "frmHorse.h"

#include "Artwork.h"
#include "frmInstructBox.h"
#include "modSound.h"
#include "toolkit/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QPainter>

#include <algorithm>

namespace cantrello {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    // Also switches on automatic filling, so the green is already there when paintEvent draws and
    // shows wherever the picture does not reach.
    vb::setBackColor(this, vb::green);
    vb::setForeColor(this, vb::black);
}

void ClientArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Asks for the pixmap by the screen's pixel ratio, so a move to a denser screen picks a
    // matching one at the next paint.
    painter.drawPixmap(0, 0, artwork::background().pixmap(devicePixelRatioF()));
}

// The build functions must run before FormControls is filled, since the control pointers are null
// until then, and the game must exist before a signal can reach the lambdas that dereference
// game_.
frmHorse::frmHorse(FormServices services)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      client_(new ClientArea(this)), services_(std::move(services))
{
    setObjectName("frmHorse");
    setWindowTitle(QStringLiteral("Cantrello"));
    setWindowIcon(artwork::appIcon());
    setFont(vb::sansSerif(8.25, false));
    setCentralWidget(client_);

    // creation order is stacking order: later controls lie in front
    buildLanes();
    buildBetPanel();
    buildMoneyPanel();
    buildMenus();
    orderTabStops();
    describeForScreenReaders();
    // The menu bar takes its height from the window, so it is added on top to leave the client
    // area its full 355 pixels. The menus have to be built first for the size hint to count them.
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());

    FormControls c;
    for (int n = 0; n < 3; ++n) {
        c.lane[n].picture = Picture[n];
        c.lane[n].timer = Timer[n];
        c.lane[n].place = Text[n];
        for (int f = 0; f < 4; ++f)
            c.lane[n].image[f] = Image[n][f].get();
    }
    for (int k = 0; k < 6; ++k)
        c.option[k] = Option[k];
    for (int k = 0; k < 10; ++k)
        c.pic[k] = Pic[k];
    c.textMoney = TextMoney;
    c.mnuSound = mnuSound;
    c.form = this;
    // Tests can pass their own source for repeatable races; without one the clock-based source is
    // used.
    if (!services_.random)
        services_.random = std::make_unique<ClockRandom>();
    // Only the random source moves to the game, leaving services_.random null; playWav and appPath
    // stay in services_ for later calls.
    game_ = std::make_unique<HorseGame>(c, std::move(services_.random));

    connect(Command1, &QPushButton::clicked, this, [this] { game_->Command1_Click(); });
    connect(Timer[0], &vb::Timer::tick, this, [this] { game_->Timer1_Timer(); });
    connect(Timer[1], &vb::Timer::tick, this, [this] { game_->Timer2_Timer(); });
    connect(Timer[2], &vb::Timer::tick, this, [this] { game_->Timer3_Timer(); });
    connect(mnuNew, &QAction::triggered, this, [this] { game_->mnuNew_Click(); });
    // Listens to triggered, which setChecked does not emit, so restoring the mark cannot call this
    // again. With sound on, a click goes on, off by Qt, back on here, and then to the game's
    // handler.
    connect(mnuSound, &QAction::triggered, this, [this] {
        // a checkable action has already flipped its mark; the game's handler
        // flips it, so put Qt's flip back first
        mnuSound->setChecked(!mnuSound->isChecked());
        game_->mnuSound_Click();
    });
    connect(mnuExit, &QAction::triggered, this, &frmHorse::mnuExit_Click);
    connect(mnuInstructions, &QAction::triggered, this, &frmHorse::mnuInstructions_Click);

    game_->Form_Load();
    Picture[0]->setFocus();
}

// Members go in reverse order of declaration: game_ is destroyed before the Image holders it was
// given pointers to, and the child widgets go last, with the QMainWindow base.
frmHorse::~frmHorse() = default;

void frmHorse::buildLanes()
{
    // Lane tops in twips, 960 apart; pictures 855 high leave a gap of 105 between lanes.
    constexpr std::array<double, 3> laneTop{120, 1080, 2040};
    // lines are drawn on the form itself, beneath every control
    new vb::Line(client_, 1320, 3000, 1320, -120, vb::yellow);
    // Meets the vertical line at (1320, 3000) and closes off the bottom of the area where the
    // horses stand at the left.
    new vb::Line(client_, 1320, 3000, 0, 3000, vb::yellow);
    for (int n = 0; n < 3; ++n) {
        // Horses are numbered from 1 and frames from 0 in the artwork, so lane 0 loads horse 1,
        // frames 0 to 3; the box starts on frame 0.
        for (int f = 0; f < 4; ++f)
            Image[n][f] = std::make_unique<vb::ImageHolder>(artwork::horseFrame(n + 1, f));
        Picture[n] = new vb::PictureBox(client_, 0, laneTop[n], 1215, 855);
        Picture[n]->setObjectName(QStringLiteral("Picture%1").arg(n + 1));
        Picture[n]->setPicture(*Image[n][0]);
    }
    // A second loop, after all pictures exist, puts the place boxes in front: a horse picture that
    // reaches 8520 passes behind its box.
    for (int n = 0; n < 3; ++n) {
        Text[n] = new vb::TextBox(client_, 8520, laneTop[n], 495, 855);
        Text[n]->setObjectName(QStringLiteral("Text%1").arg(n + 1));
        Text[n]->setFont(vb::sansSerif(24, true));
        Text[n]->setVisible(false);
        // A new timer is enabled but has interval 0, so it stays silent until an interval is set.
        Timer[n] = new vb::Timer(this);
        Timer[n]->setObjectName(QStringLiteral("Timer%1").arg(n + 1));
    }
    Command1 = new vb::CommandButton(client_, QStringLiteral("Start"), 360, 3360, 615, 1695);
    Command1->setObjectName("Command1");
    Command1->setFont(vb::sansSerif(8.25, true));
    Command1->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ffff00; color: black; border: 2px outset #d8d800; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { outline: 1px dotted black; }"));
}

// Frame, boxes and labels use two coordinate systems. Lines and labels are children of fraSpeed
// and placed within it, while the option buttons are children of client_. Column 0 starts at 120
// in the frame, which is 1320 + 120 = 1440 in the client area, so its button at 1560 sits 120
// inside the box.
void frmHorse::buildBetPanel()
{
    fraSpeed = new vb::Frame(client_, QStringLiteral("Bets"), 1320, 3120, 3735, 2055);
    fraSpeed->setObjectName("fraSpeed");
    // the three labels of a column name the places of horses 1, 2 and 3, each
    // in its horse's colour; the trailing blanks are the design's own
    struct ColumnLabels {
        int index[3];
        const char* caption[3];
    };
    // Each entry pairs Label2 slots with captions, and the slots 0 to 17 each occur once. Column
    // 3, for example, fills slots 3, 12 and 13 with 2, 3 and 1: horse 1 second, horse 2 third,
    // horse 3 first. The column order has to match BetColumns, from which the spoken names of the
    // same buttons are made.
    constexpr std::array<ColumnLabels, 6> labels{{{{0, 4, 7}, {"1   ", "2", "3"}},
                                                  {{1, 8, 9}, {"1  ", "3", "2"}},
                                                  {{2, 10, 11}, {"2    ", "1", "3"}},
                                                  {{3, 12, 13}, {"2   ", "3", "1"}},
                                                  {{5, 14, 15}, {"3   ", "1", "2"}},
                                                  {{6, 17, 16}, {"3    ", "2", "1"}}}};
    constexpr std::array<std::uint32_t, 3> rowColor{vb::brown, vb::white, vb::black};
    constexpr std::array<double, 3> rowTop{840, 1200, 1560};
    for (int k = 0; k < 6; ++k) {
        // Boxes are 480 wide at a stride of 600: box 1 runs from 720 to 1200, 120 clear of box 0,
        // which ends at 600.
        const double x1 = 120 + 600 * k;
        const double x2 = 600 + 600 * k;
        new vb::Line(fraSpeed, x1, 240, x2, 240, vb::black);
        new vb::Line(fraSpeed, x2, 240, x2, 1920, vb::black);
        new vb::Line(fraSpeed, x2, 1920, x1, 1920, vb::black);
        new vb::Line(fraSpeed, x1, 1920, x1, 240, vb::black);
        for (int row = 0; row < 3; ++row) {
            const int i = labels[k].index[row];
            Label2[i] =
                new vb::Label(fraSpeed, QString::fromLatin1(labels[k].caption[row]), 240 + 600 * k,
                              rowTop[row], 135, 255, rowColor[row], vb::green);
            Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        }
    }
    // All six share client_ as parent, which makes them one exclusive group; being created after
    // fraSpeed, they lie in front of it.
    for (int k = 0; k < 6; ++k) {
        Option[k] = new vb::OptionButton(client_, 1560 + 600 * k, 3480, 255, k == 0 ? 195 : 255);
        Option[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
    }
}

// The note pictures and the amount are siblings of Frame3, not its children, and show only because
// they are created after it.
void frmHorse::buildMoneyPanel()
{
    Frame3 = new vb::Frame(client_, QStringLiteral("Money"), 5160, 3120, 3855, 2055);
    Frame3->setObjectName("Frame3");
    for (int k = 0; k < 10; ++k) {
        // At 375 wide and 360 apart, each picture overlaps the one before it by 15 twips.
        Pic[k] = new vb::PictureBox(client_, 5280 + 360 * k, 3480, 375, 1575);
        Pic[k]->setObjectName(QStringLiteral("Pic%1").arg(k + 1));
        Pic[k]->setPicture(artwork::noteStack());
    }
    // Reaches down to 3240 + 285 = 3525, 45 twips past the tops of the note pictures, so it must
    // be created after them to stay in front.
    TextMoney = new vb::TextBox(client_, 6720, 3240, 735, 285);
    TextMoney->setObjectName("TextMoney");
    TextMoney->setFrame(false);
    TextMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextMoney->setFont(vb::sansSerif(9.75, true));
    TextMoney->setTextMargins(0, 0, 0, 0);
    vb::setBackColor(TextMoney, vb::green);
    vb::setForeColor(TextMoney, vb::yellow);
}

void frmHorse::buildMenus()
{
    QMenu* mnuGame = menuBar()->addMenu(QStringLiteral("&Game"));
    mnuNew = new vb::MenuItem(QStringLiteral("&New"), this);
    mnuNew->setShortcut(Qt::Key_F2);
    mnuSound = new vb::MenuItem(QStringLiteral("&Sound"), this);
    mnuSound->setCheckable(true);
    mnuSound->setChecked(true);
    mnuExit = new vb::MenuItem(QStringLiteral("E&xit"), this);
    mnuGame->addAction(mnuNew);
    mnuGame->addSeparator();
    mnuGame->addAction(mnuSound);
    mnuGame->addSeparator();
    mnuGame->addAction(mnuExit);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuInstructions = new vb::MenuItem(QStringLiteral("&Playing Instructions..."), this);
    mnuInstructions->setShortcut(Qt::Key_F1);
    mnuHelp->addAction(mnuInstructions);
    // The default context answers only while this window is active; this one widens F1 and F2 to
    // the application's other windows.
    for (QAction* a : {static_cast<QAction*>(mnuNew), static_cast<QAction*>(mnuInstructions)})
        a->setShortcutContext(Qt::ApplicationShortcut);
}

void frmHorse::describeForScreenReaders()
{
    const QStringList looks{"Brown horse, rider in magenta",
                            "White horse with brown spots, rider in navy blue",
                            "Black horse, rider in pale yellow"};
    for (int n = 0; n < 3; ++n) {
        Picture[n]->setAccessibleName(QStringLiteral("Horse %1").arg(n + 1));
        Picture[n]->setAccessibleDescription(looks[n]);
        Text[n]->setAccessibleName(QStringLiteral("Place of horse %1").arg(n + 1));
        Text[n]->setAccessibleDescription(QStringLiteral("Where horse %1 finished").arg(n + 1));
    }
    // Places count from 1, so entry 0 is a filler. A bet of {2, 3, 1} reads "Horse 1 second, horse
    // 2 third, horse 3 first".
    const QStringList ordinal{"", "first", "second", "third"};
    for (int k = 0; k < 6; ++k) {
        const Places& bet = BetColumns[k];
        Option[k]->setAccessibleName(QStringLiteral("Horse 1 %1, horse 2 %2, horse 3 %3")
                                         .arg(ordinal[bet[0]], ordinal[bet[1]], ordinal[bet[2]]));
        Option[k]->setAccessibleDescription(QStringLiteral("Bet on this finishing order"));
    }
    // The price is plain text here and again in frmInstructBox::rulesText; a changed price has to
    // be changed in both.
    Command1->setAccessibleDescription(QStringLiteral("Start a race; each race costs $10"));
    TextMoney->setAccessibleName(QStringLiteral("Bankroll"));
    TextMoney->setAccessibleDescription(QStringLiteral("Your money in dollars"));
    for (int k = 0; k < 10; ++k) {
        Pic[k]->setAccessibleName(QStringLiteral("Bankroll gauge, column %1").arg(k + 1));
        Pic[k]->setAccessibleDescription(QStringLiteral("A stack of $10 notes"));
    }
}

void frmHorse::orderTabStops()
{
    // Option[1] comes before Option[0] in this order. The place boxes are listed although they
    // start hidden, as Qt skips hidden widgets when tabbing.
    const std::vector<QWidget*> order{
        Picture[0], Command1, Text[0], Text[1], Text[2],   Picture[1], Picture[2], Option[1],
        Option[0],  Pic[0],   Pic[1],  Pic[2],  Option[2], Option[3],  Option[4],  Option[5],
        Pic[3],     Pic[4],   Pic[5],  Pic[6],  Pic[7],    Pic[8],     Pic[9],     TextMoney};
    // Links neighbours from front to back; each call puts the second widget right after the first,
    // so the chain grows in list order.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// True while at least one lane timer runs. An enabled timer with interval 0 does not count,
// because isTicking looks at the underlying QTimer.
bool frmHorse::racing() const
{
    return std::any_of(Timer.begin(), Timer.end(),
                       [](const vb::Timer* t) { return t->isTicking(); });
}

float frmHorse::scaleWidth() const { return static_cast<float>(vb::twips(client_->width())); }

// Returns only after the box is closed. Its event loop keeps delivering timer ticks, so a lane
// still running can call into the game meanwhile.
void frmHorse::msgBox(const std::string& text) { vb::msgBox(this, vb::text(text)); }

void frmHorse::playWav(const std::string& path)
{
    // An empty std::function throws when called, hence the test.
    if (services_.playWav)
        services_.playWav(path);
    else
        modSound::PlayWav(path);
}

std::string frmHorse::appPath() const
{
    if (!services_.appPath.empty())
        return services_.appPath;
    // Encodes the path as the file system expects it, so the bytes can be used to open files.
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

// Goes through closeEvent, as the window's close box does.
void frmHorse::mnuExit_Click() { close(); }

void frmHorse::mnuInstructions_Click()
{
    // Lives on the stack for the length of exec; lane timers go on ticking while it is open.
    frmInstructBox box(this);
    box.exec();
}

// Accepts the close without a question, even in the middle of a race.
void frmHorse::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmHorse::Form_Unload()
{
    // Nothing to do here: X11 and Wayland compositors repaint whatever a
    // closing window uncovers, so no whole-screen redraw needs asking for.
}

} // namespace cantrello
