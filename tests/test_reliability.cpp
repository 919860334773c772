// The real window under hostile conditions: damaged cue files, storms of
// input, shortcuts in the middle of everything, a window squeezed to nothing.
#include "WindowHarness.h"
#include "frmInstructBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace cantrello;
using harness::whenModalOpens;
using Window = harness::Window;

namespace {

const char* const cueNames[] = {"New.wav", "Gallop.wav", "Win.wav", "Won.wav"};

// Fills `dir` with four cues of one kind of damage.
void spoilCues(const QString& dir, const QString& kind)
{
    for (const char* name : cueNames) {
        const QString path = dir + "/" + name;
        if (kind == "folder") {
            QDir(dir).mkdir(name);
            continue;
        }
        if (kind == "missing")
            continue;
        if (kind == "named pipe") { // opening one for reading would wait for a writer
            QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
            continue;
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == "truncated header")
            f.write(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
        else if (kind == "random bytes")
            for (int i = 0; i < 4096; ++i)
                f.putChar(char((i * 2654435761u) >> 13));
        else if (kind == "unsupported format") // an ADPCM header
            f.write(QByteArray::fromHex("52494646240000005741564566"
                                        "6d7420100000000200010044ac0000"
                                        "885801000400040064617461000000"
                                        "00"));
        else if (kind == "very large")
            f.resize(3LL * 1024 * 1024 * 1024); // sparse
        f.close();
        if (kind == "unreadable")
            f.setPermissions({});
    }
}

// Closes every message box that opens while it lives, counting them.
struct MessageCounter {
    int count = 0;
    QTimer poll;
    MessageCounter()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++count;
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll.start(5);
    }
};

} // namespace

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName("Cantrello"); }
    void cleanup() { QApplication::closeAllWindows(); }
    void damagedCuesPlayNothingAndStallNothing_data();
    void damagedCuesPlayNothingAndStallNothing();
    void startStormDuringOneRace_data();
    void startStormDuringOneRace();
    void shortcutsMidRaceAndMidMessage();
    void squeezedToNothingMidRace();
};

void TestReliability::damagedCuesPlayNothingAndStallNothing_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : {"missing", "zero bytes", "truncated header", "random bytes",
                          "unsupported format", "very large", "folder", "named pipe", "unreadable"})
        QTest::newRow(k) << k;
}

void TestReliability::damagedCuesPlayNothingAndStallNothing()
{
    QFETCH(QString, kind);
    if (kind == "unreadable" && geteuid() == 0)
        QSKIP("root reads files whatever their mode");
    QTemporaryDir dir;
    spoilCues(dir.path(), kind);

    Window w(Window::realSoundFrom(QFile::encodeName(dir.path()).toStdString()));
    frmHorse& f = *w.form;
    w.drawNext({2, 3, 1});
    w.shortTrack();
    QElapsedTimer clock;
    qint64 worst = 0;
    clock.start();
    f.game().mnuNew_Click();
    worst = std::max(worst, clock.nsecsElapsed() / 1000);
    f.game().setMoney(1); // this race loses the game: lost cue, then new-game cue
    clock.restart();
    f.game().Command1_Click();
    worst = std::max(worst, clock.nsecsElapsed() / 1000);
    MessageCounter messages;
    QTRY_VERIFY_WITH_TIMEOUT(!w.racing(), 10000);
    QCOMPARE(messages.count, 1);
    QCOMPARE(int(f.game().Money()), 20);
    QCOMPARE(f.TextMoney->text(), QString("$200"));
    qInfo("%s: longest handler %lld us", qPrintable(kind), worst);
    // generous against a noisy machine: a good cue loads in well under 1 ms
    QVERIFY2(worst < 100000, "a damaged cue held up the window");
}

void TestReliability::startStormDuringOneRace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Places>("order");
    QTest::addColumn<int>("presses");
    QTest::newRow("mouse, every bet right") << "mouse" << Places{1, 2, 3} << 10000;
    QTest::newRow("held Enter, every bet right") << "enter" << Places{1, 2, 3} << 10000;
    QTest::newRow("held Space") << "space" << Places{1, 2, 3} << 10000;
    // from deep in debt, so that the storm reaches the bottom limit
    QTest::newRow("mouse, every bet wrong") << "mouse" << Places{2, 3, 1} << 10000;
}

void TestReliability::startStormDuringOneRace()
{
    QFETCH(QString, how);
    QFETCH(Places, order);
    QFETCH(int, presses);
    Window w;
    frmHorse& f = *w.form;
    w.drawNext(order);
    const int startMoney = order == Places{1, 2, 3} ? 20 : -32760;
    f.game().setMoney(Money16(startMoney));
    int clicks = 0;
    connect(f.Command1, &QPushButton::clicked, &f, [&clicks] { ++clicks; });
    f.Command1->setFocus();
    const Qt::Key key = how == "enter" ? Qt::Key_Return : Qt::Key_Space;
    const bool winning = order == Places{1, 2, 3};
    int previous = f.game().Money();
    for (int i = 0; i < presses; ++i) {
        if (how == "mouse") {
            QTest::mouseClick(f.Command1, Qt::LeftButton);
        } else {
            // a held key: the first press, then auto-repeated ones
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(f.Command1, &press);
        }
        // every press moves the bankroll the same way: no wrap to the other end
        const int now = f.game().Money();
        QVERIFY(winning ? now >= previous : now <= previous);
        previous = now;
    }
    if (how == "space") {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(f.Command1, &release);
    }
    QVERIFY(clicks >= 1);
    w.shortTrack();
    // the bankroll moved only one way and stopped at the limit, never wrapping
    const int expected =
        winning ? std::min(startMoney + 7 * clicks, 32767) : std::max(startMoney - clicks, -32768);
    QCOMPARE(int(f.game().Money()), expected);
    MessageCounter messages;
    QTRY_VERIFY_WITH_TIMEOUT(!w.racing(), 10000);
    QTest::qWait(300); // nothing more may happen once the last lane is home
    const bool gameOver = expected >= 100 || expected <= 0;
    QCOMPARE(messages.count, gameOver ? 1 : 0);
    qInfo("%s: %d presses, %d clicks, bankroll %d before the finish", qPrintable(how), presses,
          clicks, expected);
}

void TestReliability::shortcutsMidRaceAndMidMessage()
{
    Window w;
    frmHorse& f = *w.form;
    w.drawNext({1, 2, 3});
    f.game().setMoney(96); // this race wins the game
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QTest::qWait(300);
    QTest::keyClick(&f, Qt::Key_F2); // New mid-race: the booked payout is lost
    QCOMPARE(int(f.game().Money()), 20);
    QCOMPARE(f.TextMoney->text(), QString("$200"));
    // rules open mid-race; then a second race whose end shows its message
    // while the rules are still open, and F1 and F2 are pressed at the box
    int rulesSeen = 0;
    QString message;
    whenModalOpens<frmInstructBox>([&](frmInstructBox* rules) {
        ++rulesSeen;
        f.game().setMoney(99);
        f.game().Command1_Click(); // wins again: 99 - 1 + 8
        whenModalOpens<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            QTest::keyClick(&f, Qt::Key_F2);
            QTest::keyClick(&f, Qt::Key_F1);
            QCOMPARE(QApplication::activeModalWidget(), box); // no second dialog
            QCOMPARE(int(f.game().Money()), 106);
            box->button(QMessageBox::Ok)->click();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!w.racing(), 10000);
        QTRY_VERIFY(!message.isEmpty());
        rules->close();
    });
    QTest::keyClick(&f, Qt::Key_F1);
    QCOMPARE(rulesSeen, 1);
    QCOMPARE(message, QString("You Won!!!\n  You Won!!!\n    You Won!!!"));
    QCOMPARE(int(f.game().Money()), 20);
    QCOMPARE(f.TextMoney->text(), QString("$200"));
}

void TestReliability::squeezedToNothingMidRace()
{
    Window w;
    frmHorse& f = *w.form;
    w.drawNext({3, 1, 2});
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QTest::qWait(250);
    f.resize(1, f.height()); // as narrow as a window can be
    QTRY_VERIFY(f.client()->width() <= 1);
    QTRY_VERIFY_WITH_TIMEOUT(!w.racing(), 2000); // the finish line came to the start
    f.resize(frmHorse::clientSize.width(), f.height());
    QTRY_COMPARE(f.client()->width(), frmHorse::clientSize.width());
    QCOMPARE(f.TextMoney->text(), QString("$190"));
    for (int n = 0; n < 3; ++n) {
        QVERIFY(f.Text[n]->isVisible());
        QCOMPARE(f.Picture[n]->left(), 0.f);
    }
    // and the next race runs its full length again
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QTest::qWait(1000);
    QVERIFY(w.racing());
}

QTEST_MAIN(TestReliability)
#include "test_reliability.moc"
