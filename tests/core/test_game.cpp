// SPDX-License-Identifier: GPL-3.0-or-later
// The game's rules, driven through its operations with a recording listener, a
// scripted draw and the game's own race clock on a simulated time: no window,
// no timers, no display.
#include "GameFixtures.h"
#include "Gauge.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace cantrello;
using namespace support;

namespace {

QByteArray name(const Places& p)
{
    return QByteArray::number(p[0]) + QByteArray::number(p[1]) + QByteArray::number(p[2]);
}

bool laneFinished(const QString& line)
{
    return line.startsWith(QLatin1String("lane ")) && line.endsWith(QLatin1String(" finished"));
}

// Events whose order nobody can see or hear (a cue and the figure shown at
// the same moment), sorted so that only what happened is compared.
QStringList unordered(QStringList events)
{
    events.sort();
    return events;
}

// The events after the last lane finished: how the race was settled.
QStringList ending(const QStringList& outline)
{
    for (qsizetype i = outline.size() - 1; i >= 0; --i)
        if (laneFinished(outline[i]))
            return outline.mid(i + 1);
    return outline;
}

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private slots:
    void drawFromKnownPartners_data();
    void drawFromKnownPartners();
    void drawGivesTheUnequalChances();
    void clockDrawsNeverRepeatTheirSeed();

    void openSetsUpAFreshGame_data();
    void openSetsUpAFreshGame();

    void settlement_data();
    void settlement();
    void settlementOfEveryBetAndOrder();
    void changingTheBetMidRaceChangesNothing();

    void gauge_data();
    void gauge();

    void framesCycleAndTheHorseFinishesOnTheDesignStride();
    void finishLineIsReadAtEveryStride_data();
    void finishLineIsReadAtEveryStride();
    void arrivalFollowsThePlaces_data();
    void arrivalFollowsThePlaces();
    void aLateClockTakesOneStrideALane_data();
    void aLateClockTakesOneStrideALane();

    void gameEnds_data();
    void gameEnds();
    void soundSwitch();

    void startMidRaceRearmsEveryLane_data();
    void startMidRaceRearmsEveryLane();
    void newMidRaceLosesTheBookedPayout_data();
    void newMidRaceLosesTheBookedPayout();
    void clickStormSaturates_data();
    void clickStormSaturates();
};

// --- the draw ---------------------------------------------------------------

void TestGame::drawFromKnownPartners_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<Places>("order");
    QTest::newRow("always 0: partners 1,1,1") << 0.0 << 0.0 << 0.0 << Places{3, 1, 2};
    QTest::newRow("always 0.99: partners 3,3,3") << 0.99 << 0.99 << 0.99 << Places{3, 1, 2};
    QTest::newRow("always 0.5: partners 2,2,2") << 0.5 << 0.5 << 0.5 << Places{2, 3, 1};
    QTest::newRow("partners 1,2,3") << 0.1 << 0.4 << 0.9 << Places{1, 2, 3};
    QTest::newRow("just below each third") << 0.3333 << 0.6666 << 0.9999 << Places{1, 2, 3};
    QTest::newRow("exactly a third is partner 2")
        << 1.0 / 3 << 1.0 / 3 << 1.0 / 3 << Places{2, 3, 1};
    QTest::newRow("partners 1,3,3") << 0.1 << 0.9 << 0.9 << Places{1, 3, 2};
    QTest::newRow("partners 2,2,3") << 0.5 << 0.5 << 0.9 << Places{2, 1, 3};
    QTest::newRow("partners 3,2,3") << 0.9 << 0.5 << 0.9 << Places{3, 2, 1};
}

void TestGame::drawFromKnownPartners()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(double, r3);
    QFETCH(Places, order);
    ScriptedRandom random({r1, r2, r3});
    QCOMPARE(drawPlaces(random), order);
    QCOMPARE(random.reseeds, 1);
    QCOMPARE(random.at, std::size_t(3)); // three passes, one value each
}

void TestGame::drawGivesTheUnequalChances()
{
    std::map<QByteArray, int> seen;
    for (int s = 0; s < 27; ++s) {
        ScriptedRandom random({(s % 3) / 3.0, (s / 3 % 3) / 3.0, (s / 9) / 3.0});
        ++seen[name(drawPlaces(random))];
    }
    const std::map<QByteArray, int> expected{{"123", 4}, {"132", 5}, {"213", 5},
                                             {"231", 5}, {"312", 4}, {"321", 4}};
    QCOMPARE(seen, expected);
}

void TestGame::clockDrawsNeverRepeatTheirSeed()
{
    ClockRandom random;
    std::set<std::uint64_t> seeds;
    std::map<QByteArray, int> orders;
    constexpr int draws = 20000; // far more than one clock tick holds
    for (int i = 0; i < draws; ++i) {
        const Places p = drawPlaces(random);
        seeds.insert(random.lastSeed());
        if (!std::is_permutation(p.begin(), p.end(), panel[0].begin()))
            QFAIL((name(p) + " is not a finishing order").constData());
        ++orders[name(p)];
    }
    QCOMPARE(int(seeds.size()), draws);
    QCOMPARE(int(orders.size()), 6);
    // Each order near its 4/27 or 5/27 share. One standard deviation of a
    // share over 20,000 draws is under 0.003, so 0.02 is more than six of
    // them: a fair draw misses it less than once in a billion runs, while
    // equal chances (1/6) would miss the 4/27 orders by 0.019 on average and
    // a draw stuck in one clock tick by far more.
    for (const auto& [order, count] : orders) {
        const double share = (order == "132" || order == "213" || order == "231") ? 5 : 4;
        QVERIFY2(std::abs(count / double(draws) - share / 27) < 0.02, order.constData());
    }
}

// --- a fresh game -----------------------------------------------------------

void TestGame::openSetsUpAFreshGame_data()
{
    QTest::addColumn<bool>("played"); // open again after a race that left its traces
    QTest::newRow("as the window opens") << false;
    QTest::newRow("after a race") << true;
}

void TestGame::openSetsUpAFreshGame()
{
    QFETCH(bool, played);
    Rig rig;
    Game& game = rig.game;
    std::size_t mark = 0;
    if (played) {
        game.selectBet(4);
        rig.start({1, 2, 3});
        rig.run();
        GameSeam::setMoney(game, 5);
        rig.start({3, 2, 1});
        rig.runUntil(1000);
        mark = rig.events.mark();
        game.open();
    }
    QCOMPARE(
        unordered(rig.events.log(mark)),
        unordered({"cue NewGame", "bankroll 20", "lane 0 moved", "lane 1 moved", "lane 2 moved"}));
    QCOMPARE(int(game.money()), 20);
    QCOMPARE(int(GameSeam::shownMoney(game)), 20);
    QCOMPARE(game.bet(), 0);
    QVERIFY(game.soundOn());
    QVERIFY(!game.racing());
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(game.lane(n).strides, 0);
        QCOMPARE(int(game.lane(n).place), 0); // the place box reads "0"
        QVERIFY(!game.lane(n).placeShown);
    }
}

// --- settling a race --------------------------------------------------------

void TestGame::settlement_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("bet"); // 0..5, as the panel lists them
    QTest::addColumn<Places>("order");
    QTest::addColumn<int>("after");

    QTest::newRow("all three right") << 20 << 0 << Places{1, 2, 3} << 27;
    QTest::newRow("only the winner right") << 20 << 1 << Places{1, 2, 3} << 24;
    QTest::newRow("only horse 3 right") << 20 << 0 << Places{2, 1, 3} << 20;
    QTest::newRow("only second place right") << 20 << 5 << Places{1, 2, 3} << 21;
    QTest::newRow("none right from 1") << 1 << 0 << Places{2, 3, 1} << 0;
    QTest::newRow("none right at 0") << 0 << 1 << Places{2, 1, 3} << -1;
    QTest::newRow("below zero, the winner right") << -5 << 3 << Places{3, 2, 1} << -1;
    QTest::newRow("payout runs into the top limit") << 32765 << 0 << Places{1, 2, 3} << 32767;
    QTest::newRow("at the top limit") << 32767 << 0 << Places{1, 2, 3} << 32767;
    QTest::newRow("at the bottom limit") << -32768 << 0 << Places{2, 3, 1} << -32768;
}

void TestGame::settlement()
{
    QFETCH(int, money);
    QFETCH(int, bet);
    QFETCH(Places, order);
    QFETCH(int, after);

    Rig rig;
    Game& game = rig.game;
    GameSeam::setMoney(game, Money(money));
    game.selectBet(bet);
    const std::size_t mark = rig.events.mark();
    rig.start(order);

    QCOMPARE(int(game.money()), after);
    QCOMPARE(game.places(), order);
    QCOMPARE(rig.random->reseeds, 1); // one draw a race
    // paid at once, but the gauge keeps showing the old bankroll until the
    // last horse is home
    QCOMPARE(int(GameSeam::shownMoney(game)), 20);
    QCOMPARE(rig.events.log(mark), (QStringList{"cue RaceStart", "race started"}));
    for (int n = 0; n < 3; ++n) {
        const Lane& lane = game.lane(n);
        QCOMPARE(lane.place, order[n]);
        QVERIFY(!lane.placeShown);
        QVERIFY(lane.running);
        QCOMPARE(lane.strides, 0);
        QCOMPARE(lane.nextStride, Millis(rules::laneIntervalMs[order[n]]));
    }
}

void TestGame::settlementOfEveryBetAndOrder()
{
    for (int bet = 0; bet < 6; ++bet) {
        for (const Places& order : panel) {
            Rig rig;
            rig.game.selectBet(bet);
            rig.start(order);
            QVERIFY2(rig.game.money() == 20 - 1 + payout(bet, order),
                     qPrintable(QStringLiteral("bet %1, order %2").arg(bet).arg(name(order))));
        }
    }
}

void TestGame::changingTheBetMidRaceChangesNothing()
{
    Rig rig;
    rig.start({1, 2, 3});
    rig.game.selectBet(5);
    rig.run();
    QCOMPARE(int(rig.game.money()), 27);
    QCOMPARE(int(GameSeam::shownMoney(rig.game)), 27);
    // the new bet holds for the next race: only second place right
    rig.start({1, 2, 3});
    QCOMPARE(int(rig.game.money()), 28);
}

// --- the gauge --------------------------------------------------------------

void TestGame::gauge_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("columns");   // shown, from the left
    QTest::addColumn<int>("lastNotes"); // in the last of them; the others are full
    QTest::addColumn<int>("dollars");
    QTest::newRow("new game") << 20 << 2 << 10 << 200;
    QTest::newRow("one unit over") << 21 << 3 << 1 << 210;
    QTest::newRow("one full column") << 10 << 1 << 10 << 100;
    QTest::newRow("eleven") << 11 << 2 << 1 << 110;
    QTest::newRow("one") << 1 << 1 << 1 << 10;
    QTest::newRow("eight in column 5") << 48 << 5 << 8 << 480;
    QTest::newRow("nine in column 10") << 99 << 10 << 9 << 990;
    QTest::newRow("broke") << 0 << 0 << 0 << 0;
    QTest::newRow("in debt") << -3 << 0 << 0 << -30;
    QTest::newRow("the goal") << 100 << 10 << 10 << 1000;
    QTest::newRow("won with a full payout") << 106 << 10 << 10 << 1060;
    QTest::newRow("past the 16-bit product") << 3277 << 10 << 10 << 32770;
    QTest::newRow("top limit") << 32767 << 10 << 10 << 327670;
    QTest::newRow("bottom limit") << -32768 << 0 << 0 << -327680;
}

void TestGame::gauge()
{
    QFETCH(int, money);
    QFETCH(int, columns);
    QFETCH(int, lastNotes);
    QFETCH(int, dollars);
    const Gauge g = gaugeFor(Money(money));
    for (int k = 0; k < gaugeColumnCount; ++k)
        QCOMPARE(g[k], k + 1 < columns ? 10 : k + 1 == columns ? lastNotes : 0);
    QCOMPARE(moneyInDollars(Money(money)), dollars);
}

// --- the lanes --------------------------------------------------------------

void TestGame::framesCycleAndTheHorseFinishesOnTheDesignStride()
{
    // the winner's lane alone: every 200 ms one stride, the others not yet due
    Rig rig;
    Game& game = rig.game;
    rig.start({1, 2, 3});
    const int cycle[] = {1, 2, 3, 0};
    for (int i = 0; i < 22; ++i) {
        const std::size_t mark = rig.events.mark();
        rig.runUntil(200 * (i + 1));
        QCOMPARE(game.lane(0).frame, cycle[i % 4]);
        QCOMPARE(game.lane(0).strides, i + 1);
        QVERIFY(game.lane(0).running);
        QVERIFY(rig.events.log(mark).contains(QStringLiteral("lane 0 moved")));
    }
    const std::size_t mark = rig.events.mark();
    rig.runUntil(4600); // the 23rd stride reaches the finish
    QVERIFY(!game.lane(0).running);
    QCOMPARE(game.lane(0).strides, 0);
    QCOMPARE(game.lane(0).frame, 0); // frame 0 shows at the finish, not 3
    QVERIFY(game.lane(0).placeShown);
    QCOMPARE(rig.events.log(mark).filter(QStringLiteral("lane 0")),
             (QStringList{"lane 0 moved", "lane 0 finished"}));

    // a stopped lane is never due again: it neither moves nor finishes again
    rig.run();
    QCOMPARE(rig.events.log(mark).filter(QStringLiteral("lane 0")).size(), 2);
    QCOMPARE(game.lane(0).strides, 0);
}

void TestGame::finishLineIsReadAtEveryStride_data()
{
    QTest::addColumn<int>("early");      // strides of horse 2 with the design's finish
    QTest::addColumn<int>("finishLine"); // then the view measures this one
    QTest::addColumn<int>("finishStride");
    QTest::newRow("design width") << 0 << designFinishLine << 23;
    QTest::newRow("one stride") << 0 << 1 << 1;
    QTest::newRow("no width at all") << 0 << 0 << 1;
    QTest::newRow("narrowed ahead of the horse") << 5 << 6 << 6;
    QTest::newRow("narrowed behind the horse") << 10 << 6 << 11;
    QTest::newRow("widened mid-race") << 20 << 30 << 30;
}

void TestGame::finishLineIsReadAtEveryStride()
{
    QFETCH(int, early);
    QFETCH(int, finishLine);
    QFETCH(int, finishStride);
    Rig rig;
    rig.start({1, 2, 3});
    int strides = 0; // of horse 2, told by its moves
    while (rig.game.lane(1).running && strides < 100) {
        rig.finishLine = strides < early ? designFinishLine : finishLine;
        const std::size_t mark = rig.events.mark();
        rig.step();
        strides += int(rig.events.log(mark).count(QStringLiteral("lane 1 moved")));
    }
    QCOMPARE(strides, finishStride);
}

void TestGame::arrivalFollowsThePlaces_data()
{
    QTest::addColumn<Places>("order");
    QTest::addColumn<QList<int>>("arrival"); // lanes as they come home
    QTest::newRow("123") << Places{1, 2, 3} << QList<int>{0, 1, 2};
    QTest::newRow("132") << Places{1, 3, 2} << QList<int>{0, 2, 1};
    QTest::newRow("213") << Places{2, 1, 3} << QList<int>{1, 0, 2};
    QTest::newRow("231") << Places{2, 3, 1} << QList<int>{2, 0, 1};
    QTest::newRow("312") << Places{3, 1, 2} << QList<int>{1, 2, 0};
    QTest::newRow("321") << Places{3, 2, 1} << QList<int>{2, 1, 0};
}

void TestGame::arrivalFollowsThePlaces()
{
    QFETCH(Places, order);
    QFETCH(QList<int>, arrival);
    Rig rig;
    Game& game = rig.game;
    rig.start(order);
    const Money settled = game.money();
    QList<int> lanes;
    QList<Millis> times;
    while (rig.step()) {
        for (int n = 0; n < 3; ++n) {
            // each place shows when its horse is home, not before
            QCOMPARE(game.lane(n).placeShown, !game.lane(n).running);
            if (!game.lane(n).running && !lanes.contains(n)) {
                lanes << n;
                times << rig.now;
            }
        }
        // only the lane that stops last shows the bankroll and ends the race
        QCOMPARE(rig.events.tally(Event::Bankroll), game.racing() ? 1 : 2);
        QCOMPARE(rig.events.tally(Event::RaceFinished), game.racing() ? 0 : 1);
    }
    QCOMPARE(lanes, arrival);
    // 23 strides at 200, 220 and 230 ms a stride
    QCOMPARE(times, (QList<Millis>{4600, 5060, 5290}));
    QCOMPARE(int(GameSeam::shownMoney(game)), int(settled));
}

void TestGame::aLateClockTakesOneStrideALane_data()
{
    // A second into a race drawn 1, 2, 3 the lanes have run 5, 4 and 4
    // strides and are next due at 1200, 1100 and 1150 ms; then the clock is
    // read again at `now`, however late.
    QTest::addColumn<Millis>("now");
    QTest::addColumn<QList<int>>("strides");
    QTest::addColumn<QList<Millis>>("nextDue");
    QTest::addColumn<Millis>("lastArrival");
    QTest::newRow("one lane on time")
        << Millis(1100) << QList<int>{5, 5, 4} << QList<Millis>{1200, 1320, 1150} << Millis(5290);
    QTest::newRow("late by less than an interval keeps the beat")
        << Millis(1250) << QList<int>{6, 5, 5} << QList<Millis>{1400, 1320, 1380} << Millis(5290);
    QTest::newRow("a whole interval late")
        << Millis(1400) << QList<int>{6, 5, 5} << QList<Millis>{1600, 1620, 1630} << Millis(5540);
    QTest::newRow("stalled for two seconds")
        << Millis(3000) << QList<int>{6, 5, 5} << QList<Millis>{3200, 3220, 3230} << Millis(7140);
}

void TestGame::aLateClockTakesOneStrideALane()
{
    QFETCH(Millis, now);
    QFETCH(QList<int>, strides);
    QFETCH(QList<Millis>, nextDue);
    QFETCH(Millis, lastArrival);
    Rig rig;
    Game& game = rig.game;
    rig.start({1, 2, 3});
    rig.runUntil(1000);
    const std::size_t mark = rig.events.mark();
    game.advanceTo(now, rig.finishLine);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(game.lane(n).strides, strides[n]);
        QCOMPARE(game.lane(n).nextStride, nextDue[n]);
        QVERIFY(rig.events.log(mark).count(QStringLiteral("lane %1 moved").arg(n)) <= 1);
    }
    rig.now = now;
    const std::size_t home = rig.events.mark();
    rig.run();
    // the horses still come home in their places, as late as the clock was
    QCOMPARE(rig.events.outline(home),
             (QStringList{"lane 0 finished", "lane 1 finished", "lane 2 finished", "bankroll 27",
                          "race finished"}));
    QCOMPARE(rig.now, lastArrival);
}

// --- the end of a game ------------------------------------------------------

void TestGame::gameEnds_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("bet");
    QTest::addColumn<Places>("order");
    // what follows the last finish, including what the message's dismissal brings
    QTest::addColumn<QStringList>("settling");
    QTest::addColumn<int>("after");

    const QStringList won{"cue GameWon", "game won", "bankroll 20", "cue NewGame"};
    const QStringList lost{"cue GameLost", "game lost", "bankroll 20", "cue NewGame"};
    QTest::newRow("exactly 100 wins") << true << 96 << 0 << Places{1, 3, 2}
                                      << QStringList{"bankroll 100", "race finished"} + won << 20;
    QTest::newRow("99 goes on") << true << 95 << 0 << Places{1, 3, 2}
                                << QStringList{"bankroll 99", "race finished"} << 99;
    QTest::newRow("99 and a second place wins")
        << true << 99 << 5 << Places{1, 2, 3} << QStringList{"bankroll 100", "race finished"} + won
        << 20;
    QTest::newRow("99 and all right wins: 106 shown behind the message")
        << true << 99 << 0 << Places{1, 2, 3} << QStringList{"bankroll 106", "race finished"} + won
        << 20;
    QTest::newRow("99 and only a third goes on")
        << true << 99 << 0 << Places{2, 1, 3} << QStringList{"bankroll 99", "race finished"} << 99;
    QTest::newRow("1 and no match loses")
        << true << 1 << 0 << Places{2, 3, 1} << QStringList{"bankroll 0", "race finished"} + lost
        << 20;
    QTest::newRow("200 and no match goes on at 190")
        << true << 20 << 0 << Places{2, 3, 1} << QStringList{"bankroll 19", "race finished"} << 19;
    QTest::newRow("won in silence")
        << false << 99 << 0 << Places{1, 2, 3}
        << QStringList{"bankroll 106", "race finished", "game won", "bankroll 20"} << 20;
    QTest::newRow("lost in silence")
        << false << 1 << 0 << Places{2, 3, 1}
        << QStringList{"bankroll 0", "race finished", "game lost", "bankroll 20"} << 20;
}

void TestGame::gameEnds()
{
    QFETCH(bool, sound);
    QFETCH(int, money);
    QFETCH(int, bet);
    QFETCH(Places, order);
    QFETCH(QStringList, settling);
    QFETCH(int, after);

    Rig rig;
    Game& game = rig.game;
    game.setSoundOn(sound);
    GameSeam::setMoney(game, Money(money));
    game.selectBet(bet);
    const std::size_t mark = rig.events.mark();
    rig.start(order);
    rig.run();
    // the window shows the message after the tick and reports its closing
    if (rig.events.tally(Event::GameOver) > 0)
        game.gameOverDismissed();

    const QStringList outline = rig.events.outline(mark);
    QCOMPARE(outline.count(QStringLiteral("race started")), 1);
    QCOMPARE(std::count_if(outline.begin(), outline.end(), laneFinished), 3);
    QCOMPARE(ending(outline), settling);
    if (!sound)
        QVERIFY2(outline.filter(QStringLiteral("cue")).isEmpty(), qPrintable(outline.join(", ")));
    QCOMPARE(int(game.money()), after);
    QCOMPARE(int(GameSeam::shownMoney(game)), after);
}

void TestGame::soundSwitch()
{
    Rig rig;
    Game& game = rig.game;
    game.setSoundOn(false);
    std::size_t mark = rig.events.mark();
    game.newGame();
    rig.start({1, 2, 3});
    QCOMPARE(rig.events.outline(mark), (QStringList{"bankroll 20", "race started"}));
    rig.run();

    mark = rig.events.mark();
    game.setSoundOn(true); // switching it back on replays nothing
    QVERIFY(rig.events.log(mark).isEmpty());
    game.newGame();
    QCOMPARE(unordered(rig.events.log(mark)), unordered({"bankroll 20", "cue NewGame"}));
}

// --- presses during a race --------------------------------------------------

void TestGame::startMidRaceRearmsEveryLane_data()
{
    QTest::addColumn<Millis>("at");         // ms into the first race
    QTest::addColumn<QList<int>>("frames"); // the lanes' frames at that moment
    QTest::newRow("none home yet") << Millis(1200) << QList<int>{2, 1, 1};
    QTest::newRow("the winner home") << Millis(4700) << QList<int>{0, 1, 0};
    QTest::newRow("two home") << Millis(5100) << QList<int>{0, 0, 2};
}

void TestGame::startMidRaceRearmsEveryLane()
{
    QFETCH(Millis, at);
    QFETCH(QList<int>, frames);
    Rig rig;
    Game& game = rig.game;
    rig.start({1, 2, 3});
    rig.runUntil(at);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(game.lane(n).frame, frames[n]);
    QCOMPARE(rig.events.tally(Event::Bankroll), 1); // the first race never settles

    rig.start({3, 2, 1});
    QCOMPARE(int(game.money()), 27 - 1 + 2); // charged, drawn and paid again
    QCOMPARE(rig.random->reseeds, 2);
    for (int n = 0; n < 3; ++n) {
        const Lane& lane = game.lane(n);
        QVERIFY(lane.running);
        QVERIFY(!lane.placeShown);
        QCOMPARE(lane.strides, 0);
        QCOMPARE(lane.nextStride, at + rules::laneIntervalMs[3 - n]); // drawn 3, 2, 1
        QCOMPARE(lane.frame, frames[n]); // the animation goes on where it was
    }

    const std::size_t mark = rig.events.mark();
    rig.run();
    // every lane runs the whole field again, on its new interval from now
    QCOMPARE(rig.now, at + 23 * 230);
    QCOMPARE(rig.events.outline(mark),
             (QStringList{"lane 2 finished", "lane 1 finished", "lane 0 finished", "bankroll 28",
                          "race finished"}));
    QCOMPARE(rig.events.log(mark).count(QStringLiteral("lane 0 moved")), 23);
}

void TestGame::newMidRaceLosesTheBookedPayout_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<Places>("order");
    QTest::newRow("an ordinary race") << 20 << Places{1, 2, 3};
    QTest::newRow("a booked win is lost") << 99 << Places{1, 2, 3};
    QTest::newRow("a booked loss is forgiven") << 1 << Places{2, 3, 1};
}

void TestGame::newMidRaceLosesTheBookedPayout()
{
    QFETCH(int, money);
    QFETCH(Places, order);
    Rig rig;
    Game& game = rig.game;
    GameSeam::setMoney(game, Money(money));
    rig.start(order);
    rig.runUntil(1000);
    const std::array<Lane, 3> lanes{game.lane(0), game.lane(1), game.lane(2)};

    std::size_t mark = rig.events.mark();
    game.newGame();
    QCOMPARE(unordered(rig.events.log(mark)), unordered({"bankroll 20", "cue NewGame"}));
    QCOMPARE(int(game.money()), 20);
    QCOMPARE(game.bet(), 0);
    QCOMPARE(game.places(), order);
    for (int n = 0; n < 3; ++n) { // the race runs on untouched
        QCOMPARE(game.lane(n).strides, lanes[n].strides);
        QCOMPARE(game.lane(n).nextStride, lanes[n].nextStride);
        QCOMPARE(game.lane(n).frame, lanes[n].frame);
        QCOMPARE(game.lane(n).intervalMs, lanes[n].intervalMs);
        QCOMPARE(game.lane(n).running, lanes[n].running);
        QCOMPARE(game.lane(n).place, lanes[n].place);
        QCOMPARE(game.lane(n).placeShown, lanes[n].placeShown);
    }

    mark = rig.events.mark();
    rig.run();
    QCOMPARE(ending(rig.events.outline(mark)), (QStringList{"bankroll 20", "race finished"}));
    QCOMPARE(int(game.money()), 20);
}

void TestGame::clickStormSaturates_data()
{
    QTest::addColumn<Places>("order"); // on bet 0, 1-2-3
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("settling");
    QTest::newRow("every press pays 7 net")
        << Places{1, 2, 3} << 32767
        << QStringList{"bankroll 32767", "race finished", "cue GameWon", "game won"};
    QTest::newRow("every press costs 1")
        << Places{2, 3, 1} << -32768
        << QStringList{"bankroll -32768", "race finished", "cue GameLost", "game lost"};
}

void TestGame::clickStormSaturates()
{
    QFETCH(Places, order);
    QFETCH(int, limit);
    QFETCH(QStringList, settling);
    Rig rig;
    Game& game = rig.game;
    rig.random->drawNext(order); // every draw gives it
    for (int i = 0; i < 40000; ++i) {
        const int before = game.money();
        game.startRace(rig.now);
        rig.step(); // the race runs all the while
        // the bankroll only ever moves one way: it never wraps to the other end
        const int after = game.money();
        if (limit > 0 ? after < before : after > before)
            QFAIL(qPrintable(QStringLiteral("press %1: %2 to %3").arg(i).arg(before).arg(after)));
    }
    QCOMPARE(int(game.money()), limit);
    QCOMPARE(rig.events.tally(Event::Bankroll), 1); // only open() showed it

    const std::size_t mark = rig.events.mark();
    rig.run();
    QCOMPARE(ending(rig.events.outline(mark)), settling);
}

QTEST_APPLESS_MAIN(TestGame)
#include "test_game.moc"
