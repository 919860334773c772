// The rules of a race and of the bankroll, run against plain stand-in controls.
#include "FakeForm.h"

#include <QTest>

#include <map>
#include <set>

using namespace cantrello;
using fake::HorseForm;

Q_DECLARE_METATYPE(cantrello::Places)

namespace {
using fake::payFor;
const auto& columns = fake::panelColumns;
const auto& allOrders = fake::panelColumns; // the six orders read the same way

QByteArray name(const Places& p)
{
    return QByteArray::number(p[0]) + QByteArray::number(p[1]) + QByteArray::number(p[2]);
}
} // namespace

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void shuffleGivesTheUnequalChances();
    void shuffleKnownPartners_data();
    void shuffleKnownPartners();
    void clockDrawsNeverRepeatTheirSeed();

    void loadSetsUpAFreshGame();
    void settlement_data();
    void settlement();
    void startDoesNotRedrawTheGauge();
    void changingTheBetMidRaceChangesNothing();

    void gauge_data();
    void gauge();
    void hiddenColumnsKeepTheirPlace();

    void framesCycleAndTheHorseFinishesOnTheDesignTick();
    void narrowWindowFinishesSooner();
    void onlyTheLastLaneSettles();
    void gameEnds_data();
    void gameEnds();
    void secondStartMidRaceRearmsEveryLane();
    void newMidRaceLosesTheBookedPayout();
    void clickStormSaturates_data();
    void clickStormSaturates();
    void soundSwitch();
    void cuePathJoinsWithOneSeparator_data();
    void cuePathJoinsWithOneSeparator();
};

void TestRules::shuffleGivesTheUnequalChances()
{
    std::map<QByteArray, int> seen;
    for (int s = 0; s < 27; ++s) {
        fake::FixedRandom r({(s % 3) / 3.0, (s / 3 % 3) / 3.0, (s / 9) / 3.0});
        Places p{};
        shuffle(p, r);
        QCOMPARE(r.reseeds, 1);
        ++seen[name(p)];
    }
    const std::map<QByteArray, int> expected{{"123", 4}, {"132", 5}, {"213", 5},
                                             {"231", 5}, {"312", 4}, {"321", 4}};
    QCOMPARE(seen, expected);
}

void TestRules::shuffleKnownPartners_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<Places>("order");
    QTest::newRow("always 0: partners 1,1,1") << 0.0 << 0.0 << 0.0 << Places{3, 1, 2};
    QTest::newRow("always 0.99: partners 3,3,3") << 0.99 << 0.99 << 0.99 << Places{3, 1, 2};
    QTest::newRow("partners 2,2,2") << 0.5 << 0.5 << 0.5 << Places{2, 3, 1};
    QTest::newRow("partners 1,2,3") << 0.1 << 0.4 << 0.9 << Places{1, 2, 3};
    QTest::newRow("just below a third") << 0.3333 << 0.6666 << 0.9999 << Places{1, 2, 3};
}

void TestRules::shuffleKnownPartners()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, r3);
    QFETCH(Places, order);
    fake::FixedRandom r({r1, r2, r3});
    Places p{};
    shuffle(p, r);
    QCOMPARE(p, order);
}

void TestRules::clockDrawsNeverRepeatTheirSeed()
{
    ClockRandom random;
    std::set<std::uint64_t> seeds;
    std::map<QByteArray, int> orders;
    constexpr int draws = 20000; // far more than one clock tick holds
    for (int i = 0; i < draws; ++i) {
        Places p{};
        shuffle(p, random);
        seeds.insert(random.lastSeed());
        QVERIFY(std::is_permutation(p.begin(), p.end(), allOrders[0].begin()));
        ++orders[name(p)];
    }
    QCOMPARE(int(seeds.size()), draws);
    QCOMPARE(int(orders.size()), 6);
    // every order near its 4/27 or 5/27 share
    for (const auto& [order, count] : orders) {
        const double expected = (order == "132" || order == "213" || order == "231") ? 5 : 4;
        QVERIFY2(std::abs(count / double(draws) - expected / 27) < 0.02, order.constData());
    }
}

void TestRules::loadSetsUpAFreshGame()
{
    HorseForm f;
    QCOMPARE(f.game->Money(), Money16(20));
    QCOMPARE(f.textMoney.text, std::string("$200"));
    QCOMPARE(f.visibleColumns(), 2);
    QCOMPARE(f.pic[1].y, 3480.0f);
    QCOMPARE(f.pic[1].h, 1575.0f);
    QCOMPARE(f.option[0].value(), vbTrue);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(f.timer[n].enabled(), vbFalse);
        QCOMPARE(f.horse[n].x, 0.0f);
        QCOMPARE(f.place[n].text, std::string("0"));
    }
    QCOMPARE(f.horse[0].y, 100.0f); // waits above its racing line
    QCOMPARE(f.horse[1].y, 1080.0f);
    QCOMPARE(f.horse[2].y, 2040.0f);
    QCOMPARE(f.window.cues, std::vector<std::string>{"/opt/cantrello/New.wav"});
}

void TestRules::settlement_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("column");
    QTest::addColumn<Places>("order");
    QTest::addColumn<int>("after");

    QTest::newRow("all three right") << 20 << 1 << Places{1, 2, 3} << 27;
    QTest::newRow("only horse 3 right") << 20 << 1 << Places{2, 1, 3} << 20;
    QTest::newRow("only second place right") << 20 << 6 << Places{1, 2, 3} << 21;
    QTest::newRow("none right from 1") << 1 << 1 << Places{2, 3, 1} << 0;
    QTest::newRow("none right at 0") << 0 << 2 << Places{2, 1, 3} << -1;
    QTest::newRow("below zero, first right") << -5 << 4 << Places{3, 2, 1} << -1;
    QTest::newRow("at the top limit") << 32767 << 1 << Places{1, 2, 3} << 32767;
    QTest::newRow("at the bottom limit") << -32768 << 1 << Places{2, 3, 1} << -32768;

    // every column against every order, from the panel and the payouts
    for (int c = 1; c <= 6; ++c) {
        for (const Places& o : allOrders) {
            int after = 20 - 1;
            for (int h = 0; h < 3; ++h)
                after += columns[c - 1][h] == o[h] ? payFor[o[h]] : 0;
            QTest::addRow("column %d, order %s", c, name(o).constData()) << 20 << c << o << after;
        }
    }
}

void TestRules::settlement()
{
    QFETCH(int, money);
    QFETCH(int, column);
    QFETCH(Places, order);
    QFETCH(int, after);

    HorseForm f;
    f.game->setMoney(Money16(money));
    f.select(column);
    f.drawNext(order);
    f.game->Command1_Click();

    QCOMPARE(int(f.game->Money()), after);
    QCOMPARE(f.game->HorsePlace(), order);
    const int interval[4] = {0, 200, 220, 230};
    const float startTop[3] = {120, 1080, 2040};
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(f.place[n].text, std::to_string(order[n]));
        QCOMPARE(f.place[n].shown, false);
        QCOMPARE(f.timer[n].interval, interval[order[n]]);
        QCOMPARE(f.timer[n].enabled(), vbTrue);
        QCOMPARE(f.horse[n].x, 0.0f);
        QCOMPARE(f.horse[n].y, startTop[n]);
    }
    QCOMPARE(f.window.cues.back(), std::string("/opt/cantrello/Gallop.wav"));
}

void TestRules::startDoesNotRedrawTheGauge()
{
    HorseForm f;
    f.drawNext({1, 2, 3});
    f.game->Command1_Click();
    QCOMPARE(int(f.game->Money()), 27);
    QCOMPARE(f.textMoney.text, std::string("$200"));
    f.runRace();
    QCOMPARE(f.textMoney.text, std::string("$270"));
}

void TestRules::changingTheBetMidRaceChangesNothing()
{
    HorseForm f;
    f.drawNext({1, 2, 3});
    f.game->Command1_Click();
    f.select(6);
    f.runRace();
    QCOMPARE(int(f.game->Money()), 27);
}

void TestRules::gauge_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("columns"); // visible
    QTest::addColumn<float>("lastTop");
    QTest::addColumn<float>("lastHeight");
    QTest::addColumn<QString>("figure");
    QTest::newRow("new game") << 20 << 2 << 3480.f << 1575.f << "$200";
    QTest::newRow("one unit over") << 21 << 3 << 4835.f << 180.f << "$210";
    QTest::newRow("one full column") << 10 << 1 << 3480.f << 1575.f << "$100";
    QTest::newRow("eleven") << 11 << 2 << 4835.f << 180.f << "$110";
    QTest::newRow("one") << 1 << 1 << 4835.f << 180.f << "$10";
    QTest::newRow("eight in column 5") << 48 << 5 << 3775.f << 1230.f << "$480";
    QTest::newRow("nine in column 10") << 99 << 10 << 3635.f << 1400.f << "$990";
    QTest::newRow("broke") << 0 << 0 << 0.f << 0.f << "$0";
    QTest::newRow("in debt") << -3 << 0 << 0.f << 0.f << "$-30";
    QTest::newRow("won with a full payout") << 106 << 10 << 3480.f << 1575.f << "$1060";
    QTest::newRow("past the 16-bit product") << 3277 << 10 << 3480.f << 1575.f << "$32770";
    QTest::newRow("top limit") << 32767 << 10 << 3480.f << 1575.f << "$327670";
    QTest::newRow("bottom limit") << -32768 << 0 << 0.f << 0.f << "$-327680";
}

void TestRules::gauge()
{
    QFETCH(int, money);
    QFETCH(int, columns);
    QFETCH(float, lastTop);
    QFETCH(float, lastHeight);
    QFETCH(QString, figure);
    HorseForm f;
    f.game->setMoney(Money16(money));
    f.game->MoneyBox();
    QCOMPARE(f.visibleColumns(), columns);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(f.pic[k].shown, k < columns); // filled from the left
    for (int k = 0; k + 1 < columns; ++k) {
        QCOMPARE(f.pic[k].y, 3480.f);
        QCOMPARE(f.pic[k].h, 1575.f);
    }
    if (columns > 0) {
        QCOMPARE(f.pic[columns - 1].y, lastTop);
        QCOMPARE(f.pic[columns - 1].h, lastHeight);
    }
    QCOMPARE(QString::fromStdString(f.textMoney.text), figure);
    QCOMPARE(int(f.game->Money()), money);
}

void TestRules::hiddenColumnsKeepTheirPlace()
{
    HorseForm f;
    f.game->setMoney(21);
    f.game->MoneyBox();
    f.game->setMoney(5);
    f.game->MoneyBox();
    QCOMPARE(f.pic[2].shown, false);
    QCOMPARE(f.pic[2].y, 4835.f);
    QCOMPARE(f.pic[2].h, 180.f);
    QCOMPARE(f.pic[0].y, 4230.f); // five units
}

void TestRules::framesCycleAndTheHorseFinishesOnTheDesignTick()
{
    HorseForm f;
    f.game->Command1_Click();
    const int cycle[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (int i = 0; i < 22; ++i) {
        f.game->Timer1_Timer();
        if (i < 8) {
            QCOMPARE(f.game->frameNo(0), cycle[i]);
            QCOMPARE(f.horse[0].image, &f.image[0][cycle[i]]);
        }
        QCOMPARE(f.horse[0].x, 400.f * (i + 1));
        QCOMPARE(f.timer[0].enabled(), vbTrue);
    }
    f.game->Timer1_Timer(); // 9200 twips, past the 9135 of the design width
    QCOMPARE(f.timer[0].enabled(), vbFalse);
    QCOMPARE(f.horse[0].x, 0.f);
    QCOMPARE(f.place[0].shown, true);
    QCOMPARE(f.horse[0].image, &f.image[0][0]);
    QCOMPARE(f.game->frameNo(0), 0);
    QCOMPARE(f.game->NewLine(), std::string("\r\n"));
}

void TestRules::narrowWindowFinishesSooner()
{
    HorseForm f;
    f.game->Command1_Click();
    for (int i = 0; i < 5; ++i)
        f.game->Timer2_Timer();
    f.window.width = 2400; // narrowed mid-race: the finish line moves with it
    f.game->Timer2_Timer();
    QCOMPARE(f.timer[1].enabled(), vbFalse);
    f.window.width = 0; // a window with no width at all finishes on the next tick
    f.game->Timer3_Timer();
    QCOMPARE(f.timer[2].enabled(), vbFalse);
}

void TestRules::onlyTheLastLaneSettles()
{
    HorseForm f;
    f.game->setMoney(1);
    f.drawNext({2, 3, 1}); // nothing right: the bankroll reaches 0
    f.game->Command1_Click();
    int finished = 0;
    while (f.anyRunning()) {
        for (int n = 0; n < 3; ++n) {
            if (!f.timer[n].on)
                continue;
            f.game->laneTick(n);
            if (!f.timer[n].on && ++finished < 3) {
                QCOMPARE(f.textMoney.text, std::string("$200")); // not redrawn yet
                QVERIFY(f.window.messages.empty());
            }
        }
    }
    QCOMPARE(f.window.messages.size(), std::size_t(1));
}

void TestRules::gameEnds_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("column");
    QTest::addColumn<Places>("order");
    QTest::addColumn<int>("settled"); // the bankroll the last finish sees
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("endCue");
    const QString won = QString::fromStdString(wonMessage());
    const QString lost = QString::fromStdString(lostMessage());
    QTest::newRow("exactly 100 wins") << 96 << 1 << Places{1, 3, 2} << 100 << won << "Win.wav";
    QTest::newRow("99 goes on") << 95 << 1 << Places{1, 3, 2} << 99 << ""
                                << "";
    QTest::newRow("99 and a second place wins")
        << 99 << 6 << Places{1, 2, 3} << 100 << won << "Win.wav";
    QTest::newRow("99 and all right wins") << 99 << 1 << Places{1, 2, 3} << 106 << won << "Win.wav";
    QTest::newRow("99 and only a third goes on") << 99 << 1 << Places{2, 1, 3} << 99 << ""
                                                 << "";
    QTest::newRow("0 from 1 loses") << 1 << 1 << Places{2, 3, 1} << 0 << lost << "Won.wav";
    QTest::newRow("a race from 200 with no match") << 20 << 1 << Places{2, 3, 1} << 19 << ""
                                                   << "";
}

void TestRules::gameEnds()
{
    QFETCH(int, money);
    QFETCH(int, column);
    QFETCH(Places, order);
    QFETCH(int, settled);
    QFETCH(QString, message);
    QFETCH(QString, endCue);

    HorseForm f;
    f.game->setMoney(Money16(money));
    f.select(column);
    f.drawNext(order);
    f.game->Command1_Click();
    f.window.cues.clear();
    std::string figureDuringMessage;
    int columnsDuringMessage = -1;
    f.window.duringMessage = [&] {
        figureDuringMessage = f.textMoney.text;
        columnsDuringMessage = f.visibleColumns();
    };
    f.runRace();

    if (message.isEmpty()) {
        QCOMPARE(int(f.game->Money()), settled);
        QCOMPARE(f.textMoney.text, "$" + std::to_string(settled * 10));
        QVERIFY(f.window.messages.empty());
        QVERIFY(f.window.cues.empty());
        return;
    }
    QCOMPARE(f.window.messages, std::vector<std::string>{message.toStdString()});
    const std::vector<std::string> cues{"/opt/cantrello/" + endCue.toStdString(),
                                        "/opt/cantrello/New.wav"};
    QCOMPARE(f.window.cues, cues);
    // the gauge showed the final bankroll behind the message, then a fresh game
    QCOMPARE(figureDuringMessage, "$" + std::to_string(settled * 10));
    QCOMPARE(columnsDuringMessage, settled >= 100 ? 10 : 0);
    QCOMPARE(int(f.game->Money()), 20);
    QCOMPARE(f.textMoney.text, std::string("$200"));
    QCOMPARE(f.visibleColumns(), 2);
}

void TestRules::secondStartMidRaceRearmsEveryLane()
{
    HorseForm f;
    f.drawNext({1, 2, 3});
    f.game->Command1_Click();
    for (int i = 0; i < 5; ++i) {
        f.game->Timer1_Timer();
        f.game->Timer3_Timer();
    }
    f.drawNext({3, 2, 1});
    f.game->Command1_Click();
    QCOMPARE(int(f.game->Money()), 27 - 1 + 2);
    QCOMPARE(f.horse[0].x, 0.f);
    QCOMPARE(f.horse[2].x, 0.f);
    QCOMPARE(f.timer[0].interval, 230);
    QCOMPARE(f.timer[2].interval, 200);
    QCOMPARE(f.game->frameNo(0), 1); // the animation goes on where it was
    f.runRace();
    QCOMPARE(f.textMoney.text, std::string("$280"));
    QVERIFY(f.window.messages.empty());
}

void TestRules::newMidRaceLosesTheBookedPayout()
{
    HorseForm f;
    f.drawNext({1, 2, 3});
    f.game->Command1_Click();
    f.game->Timer1_Timer();
    for (auto& p : f.place)
        p.shown = true; // as if left showing by an earlier race
    f.game->mnuNew_Click();
    QCOMPARE(int(f.game->Money()), 20);
    QCOMPARE(f.textMoney.text, std::string("$200"));
    QCOMPARE(f.window.cues.back(), std::string("/opt/cantrello/New.wav"));
    QCOMPARE(f.horse[0].x, 400.f); // the race runs on untouched
    QCOMPARE(f.timer[0].enabled(), vbTrue);
    QCOMPARE(f.option[0].value(), vbTrue);
    f.runRace();
    QCOMPARE(int(f.game->Money()), 20);
    QCOMPARE(f.textMoney.text, std::string("$200"));
}

void TestRules::clickStormSaturates_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Places>("order");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message");
    // either limit ends the game at the last finish, which starts afresh
    QTest::newRow("every press pays 7 net")
        << 1 << Places{1, 2, 3} << 32767 << QString::fromStdString(wonMessage());
    QTest::newRow("every press costs 1")
        << 1 << Places{2, 3, 1} << -32768 << QString::fromStdString(lostMessage());
}

void TestRules::clickStormSaturates()
{
    QFETCH(int, column);
    QFETCH(Places, order);
    QFETCH(int, limit);
    QFETCH(QString, message);
    HorseForm f;
    f.select(column);
    f.drawNext(order);
    int lowest = f.game->Money(), highest = lowest;
    for (int i = 0; i < 40000; ++i) {
        f.game->Command1_Click();
        f.game->Timer1_Timer(); // the race is running all the while
        lowest = std::min<int>(lowest, f.game->Money());
        highest = std::max<int>(highest, f.game->Money());
        // the bankroll only ever moves one way: no wrap to the other end
        if (limit > 0)
            QVERIFY(f.game->Money() >= 20);
        else
            QVERIFY(f.game->Money() <= 20);
    }
    QCOMPARE(int(f.game->Money()), limit);
    f.window.duringMessage = [&] { QCOMPARE(f.textMoney.text, "$" + std::to_string(limit * 10)); };
    f.runRace();
    QCOMPARE(f.window.messages, std::vector<std::string>{message.toStdString()});
    QCOMPARE(int(f.game->Money()), 20);
}

void TestRules::soundSwitch()
{
    HorseForm f;
    f.window.cues.clear();
    f.game->mnuSound_Click();
    QCOMPARE(f.sound.checked(), vbFalse);
    f.game->mnuNew_Click();
    f.game->Command1_Click();
    f.game->setMoney(0);
    f.runRace(); // a lost game, in silence
    QCOMPARE(f.window.messages.size(), std::size_t(1));
    QVERIFY(f.window.cues.empty());
    f.game->mnuSound_Click();
    QCOMPARE(f.sound.checked(), vbTrue);
    QVERIFY(f.window.cues.empty()); // checking it again replays nothing
}

void TestRules::cuePathJoinsWithOneSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("ordinary folder") << "/usr/lib/cantrello"
                                     << "/usr/lib/cantrello/New.wav";
    QTest::newRow("root") << "/"
                          << "/New.wav";
    QTest::newRow("trailing separator") << "/opt/game/"
                                        << "/opt/game/New.wav";
    QTest::newRow("spaces and quotes kept as they are") << "/tmp/a b'c"
                                                        << "/tmp/a b'c/New.wav";
}

void TestRules::cuePathJoinsWithOneSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(cuePath(folder.toStdString(), "New.wav")), path);
}

QTEST_APPLESS_MAIN(TestRules)
#include "test_rules.moc"
