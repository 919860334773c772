// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under hostile conditions: storms of Start presses,
// shortcuts in the middle of a race and of a message, a window squeezed to
// nothing, and damaged cue files on a real sound server.
#include "CueFiles.h"
#include "Cues.h"
#include "DamagedCues.h"
#include "Desktop.h"
#include "MoneyPanel.h"
#include "RulesDialog.h"
#include "WindowHarness.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

using namespace cantrello;
using harness::waitForModal;
using harness::Window;

namespace {

int messageBoxes(const Window& w) { return int(w->findChildren<QMessageBox*>().size()); }

// Narrows the window so that a race ends within a few strides.
bool squeeze(const Window& w, int width)
{
    w->resize(width, w->height());
    return QTest::qWaitFor([&] { return w->field()->width() <= width; });
}

// The furthest each lane's horse has been seen, looked at before every timer
// event the application delivers, so before every lane step.
class Furthest : public QObject {
public:
    explicit Furthest(const Game& game) : game_(game)
    {
        for (int n = 0; n < horseCount; ++n)
            strides[n] = game.lane(n).strides;
        qApp->installEventFilter(this);
    }
    std::array<int, horseCount> strides{};

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            for (int n = 0; n < horseCount; ++n)
                strides[n] = std::max(strides[n], game_.lane(n).strides);
        return false;
    }

private:
    const Game& game_;
};

// What the audio thread says of each cue the window asked for, written down
// on the thread that says it.
struct Handled {
    struct Request {
        QString path;
        bool sounding;
        bool onWindowThread;
    };
    explicit Handled(Cues& cues)
    {
        QObject::connect(
            &cues, &Cues::handled, &context,
            [this](const QString& path, bool sounding) {
                const QMutexLocker lock(&mutex);
                requests.push_back({path, sounding, QThread::currentThread() == qApp->thread()});
            },
            Qt::DirectConnection);
    }
    std::vector<Request> taken()
    {
        const QMutexLocker lock(&mutex);
        return requests;
    }

    QObject context;
    QMutex mutex;
    std::vector<Request> requests;
};

} // namespace

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    // as the game itself names the application: the message boxes carry it
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void cleanupTestCase();
    void startStormDuringOneRace_data();
    void startStormDuringOneRace();
    void newGameMidRaceLosesTheBookedPayout();
    void shortcutsAtTheMessageChangeNothing_data();
    void shortcutsAtTheMessageChangeNothing();
    void squeezedToNothingMidRace();
    void damagedCuesPlayNothingAndStallNothing_data();
    void damagedCuesPlayNothingAndStallNothing();

private:
    std::unique_ptr<e2e::Desktop> sound_;
};

void TestReliability::cleanupTestCase()
{
    if (sound_)
        sound_->stop();
}

void TestReliability::startStormDuringOneRace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("right"); // every bet right, or every bet wrong
    for (const char* how : {"mouse", "held Enter", "held Space"}) {
        QTest::addRow("%s, every bet right", how) << how << true;
        QTest::addRow("%s, every bet wrong", how) << how << false;
    }
}

void TestReliability::startStormDuringOneRace()
{
    QFETCH(QString, how);
    QFETCH(bool, right);
    constexpr int presses = 10000;
    Window w;
    // bet 1 names 1, 2, 3: that order pays $80 a race, the other nothing;
    // the losing storm starts deep in debt, to reach the bottom limit
    w.draw->drawNext(right ? Places{1, 2, 3} : Places{2, 3, 1});
    const int startMoney = right ? rules::startMoney : -32760;
    GameSeam::setMoney(w.game(), Money(startMoney));
    int clicks = 0;
    connect(w->startButton(), &QPushButton::clicked, w.window.get(), [&clicks] { ++clicks; });
    QPushButton* start = w->startButton();
    start->setFocus();
    const Qt::Key key = how == "held Enter" ? Qt::Key_Return : Qt::Key_Space;
    int previous = w.game().money();
    for (int i = 0; i < presses; ++i) {
        if (how == "mouse") {
            QTest::mouseClick(start, Qt::LeftButton);
        } else { // the first press, then the keyboard's repeats
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(start, &press);
        }
        // every press moves the bankroll the same way: no wrap to the other end
        const int now = w.game().money();
        QVERIFY(right ? now >= previous : now <= previous);
        previous = now;
    }
    if (how == "held Space") {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(start, &release);
    }
    QVERIFY(clicks >= 1);
    // it stopped at the limit
    const int expected =
        right ? std::min(startMoney + 7 * clicks, 32767) : std::max(startMoney - clicks, -32768);
    QCOMPARE(int(w.game().money()), expected);

    // one race runs to its end, and only then does the game end, once
    QCOMPARE(messageBoxes(w), 0);
    QVERIFY(squeeze(w, 80));
    QTRY_VERIFY_WITH_TIMEOUT(!w.game().racing(), 10000);
    const bool gameOver = expected >= rules::goalMoney || expected <= 0;
    QCOMPARE(messageBoxes(w), gameOver ? 1 : 0);
    if (gameOver) {
        QMessageBox* box = waitForModal<QMessageBox>();
        QVERIFY(box);
        QCOMPARE(box->text(), right ? MainWindow::wonMessage() : MainWindow::lostMessage());
        box->button(QMessageBox::Ok)->click();
        QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    }
    qInfo("%s: %d presses, %d clicks, bankroll %d before the finish", qPrintable(how), presses,
          clicks, expected);
}

void TestReliability::newGameMidRaceLosesTheBookedPayout()
{
    Window w;
    w.draw->drawNext({1, 2, 3});
    GameSeam::setMoney(w.game(), 96); // this race would win the game
    w->startButton()->click();
    QCOMPARE(w.game().money(), Money(103));
    QTest::keyClick(w->field(), Qt::Key_F2);
    QCOMPARE(w.game().money(), rules::startMoney);
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    w.finishRace(); // the race runs on, paying nothing more
    QCOMPARE(messageBoxes(w), 0);
    QCOMPARE(w.game().money(), rules::startMoney);
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
}

void TestReliability::shortcutsAtTheMessageChangeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F1, rules") << int(Qt::Key_F1);
    QTest::newRow("F2, new game") << int(Qt::Key_F2);
}

void TestReliability::shortcutsAtTheMessageChangeNothing()
{
    QFETCH(int, key);
    Window w;
    QMessageBox* box = w.playLastRace(99, {1, 2, 3});
    QVERIFY(box);
    w.cues.clear();
    // at the message, and at the window behind it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTest::keyClick(w->field(), Qt::Key(key));
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(box));
    QVERIFY(w->findChildren<RulesDialog*>().isEmpty());
    QCOMPARE(messageBoxes(w), 1);
    QCOMPARE(w.game().money(), Money(106));
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$1060"));
    QVERIFY(w.cues.empty());
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));
    QCOMPARE(w.cues, std::vector<Cue>{Cue::NewGame});
}

void TestReliability::squeezedToNothingMidRace()
{
    Window w;
    const int width = w->width();
    w.draw->drawNext({3, 1, 2}); // bet 1 names none of these
    w->startButton()->click();
    QTRY_VERIFY(w.game().lane(0).strides > 0);
    QVERIFY(squeeze(w, 1)); // as narrow as a window can be
    // the finish line came to the start: every lane ends at its next step,
    // so no horse gets further than it was
    std::array<int, horseCount> squeezedAt{};
    for (int n = 0; n < horseCount; ++n)
        squeezedAt[n] = w.game().lane(n).strides;
    {
        Furthest furthest(w.game());
        QTRY_VERIFY_WITH_TIMEOUT(!w.game().racing(), 15000);
        QCOMPARE(furthest.strides, squeezedAt);
    }
    w->resize(width, w->height());
    QTRY_COMPARE(w->field()->width(), 609);
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$190"));
    for (int n = 0; n < horseCount; ++n) {
        QVERIFY(w->placeBox(n)->isVisible());
        QCOMPARE(w.game().lane(n).strides, 0);
    }
    // and the next race runs its full length: 22 strides, and the 23rd
    // crosses the finish
    Furthest furthest(w.game());
    w->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.game().racing(), 15000);
    for (int n = 0; n < horseCount; ++n)
        QCOMPARE(furthest.strides[n], 22);
}

void TestReliability::damagedCuesPlayNothingAndStallNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("none: the cues play") << QString();
    for (const QString& damage : support::cueDamages)
        QTest::newRow(qPrintable(damage)) << damage;
}

void TestReliability::damagedCuesPlayNothingAndStallNothing()
{
    QFETCH(QString, damage);
    if (qEnvironmentVariableIsSet("CANTRELLO_NO_SOUND_SERVER"))
        QSKIP("starts a sound server: run as test_reliability_cues");
    if (damage == "unreadable" && geteuid() == 0)
        QSKIP("root reads files whatever their mode");
    if (!sound_) {
        // a sound server of our own, where good cues do sound
        sound_ = std::make_unique<e2e::Desktop>();
        QString why;
        QVERIFY2(sound_->startSound(&why), qPrintable(why));
        qputenv("XDG_RUNTIME_DIR", sound_->env().value("XDG_RUNTIME_DIR").toLocal8Bit());
        qputenv("PULSE_SERVER", sound_->env().value("PULSE_SERVER").toLocal8Bit());
    }
    QTemporaryDir dir;
    for (Cue cue : allCues) {
        const QString path = Cues::joinPath(dir.path(), QString::fromLatin1(cueFileName(cue)));
        if (damage.isEmpty())
            QVERIFY(QFile::copy(Cues::cuePath(QCoreApplication::applicationDirPath(), cue), path));
        else
            QVERIFY2(support::damageCue(path, damage), qPrintable(path));
    }

    Cues cues;
    Handled handled(cues);
    const QString folder = dir.path();
    Window w(Window::Show, [&cues, folder](Cue cue) {
        cues.playFile(Cues::joinPath(folder, QString::fromLatin1(cueFileName(cue))));
    });
    // a race that loses the game: start, lost, and new game after the message
    w.draw->drawNext({2, 3, 1});
    GameSeam::setMoney(w.game(), 1);
    QVERIFY(squeeze(w, 80));
    w->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.game().racing(), 10000);
    QCOMPARE(messageBoxes(w), 1);
    QMessageBox* box = waitForModal<QMessageBox>();
    QVERIFY(box);
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(w->moneyPanel()->figure()->text(), QString("$200"));

    // the cues were dealt with in the order asked, away from the window's
    // thread, and only the good ones sounded; a cue may give way to the next
    // one asked for before it was dealt with, but the last is always dealt with
    const Cue asked[] = {Cue::NewGame, Cue::RaceStart, Cue::GameLost, Cue::NewGame};
    const auto lastDealtWith = [&handled] {
        const auto taken = handled.taken();
        // the start-up cue was dealt with long before the last was asked for
        return taken.size() >= 2 &&
               QFileInfo(taken.back().path).fileName() == QString(cueFileName(Cue::NewGame));
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastDealtWith(), 10000);
    const auto requests = handled.taken();
    std::size_t next = 0;
    for (const auto& request : requests) {
        const QString name = QFileInfo(request.path).fileName();
        while (next < std::size(asked) && name != QString(cueFileName(asked[next])))
            ++next;
        QVERIFY2(next < std::size(asked), qPrintable(name + " out of order"));
        ++next;
        QCOMPARE(request.sounding, damage.isEmpty());
        QVERIFY(!request.onWindowThread);
    }
    QCOMPARE(next, std::size(asked));
}

QTEST_MAIN(TestReliability)
#include "test_reliability.moc"
