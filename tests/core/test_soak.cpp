// SPDX-License-Identifier: GPL-3.0-or-later
// A long soak through the game's operations on a simulated clock: random bets,
// New presses, Starts in mid-race and a field that narrows and widens. After
// every race the bankroll must equal what an independent ledger says, and the
// game must end exactly when the ledger says it should.
#include "GameFixtures.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

using namespace cantrello;
using namespace support;

namespace {

// Draws from a seeded engine, so a failing run can be replayed.
struct SeededRandom : RandomSource {
    std::mt19937_64 engine;
    explicit SeededRandom(std::uint64_t seed) : engine(seed) {}
    void reseedFromClock() override {}
    double next() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
};

} // namespace

// Checks run millions of times; a plain test keeps them cheap, and the race
// number in the message lets a failure be replayed with SOAK_RACES.
#define SOAK_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            QFAIL(qPrintable(QStringLiteral("race %1: %2").arg(race).arg(QLatin1String(#cond))));  \
    } while (false)

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void hundredThousandRaces();
};

void TestSoak::hundredThousandRaces()
{
    const std::uint64_t seed = qEnvironmentVariableIsSet("SOAK_SEED")
                                   ? qEnvironmentVariable("SOAK_SEED").toULongLong()
                                   : 20261213;
    const int races = qEnvironmentVariableIntValue("SOAK_RACES") > 0
                          ? qEnvironmentVariableIntValue("SOAK_RACES")
                          : 100000;
    std::mt19937 chance(static_cast<unsigned>(seed));
    const auto percent = [&](int p) { return int(chance() % 100) < p; };

    Rig rig(std::make_unique<SeededRandom>(seed));
    Game& game = rig.game;
    int ledger = 20, won = 0, lost = 0, midRaceStarts = 0, news = 0, resizes = 0;
    long steps = 0;
    QElapsedTimer wall;
    wall.start();

    // Start, booked in the ledger from the drawn order and the panel as the
    // player reads it.
    const auto start = [&] {
        game.startRace(rig.now);
        ledger += -1 + payout(game.bet(), game.places());
    };

    for (int race = 0; race < races; ++race) {
        rig.events.clear();
        game.selectBet(int(chance() % 6));
        if (percent(3)) {
            game.newGame();
            ledger = 20;
            ++news;
        } else if (percent(1)) {
            // the bankroll drifts upwards in play, so ruin is rare: now and
            // then put the player down to their last few dollars
            ledger = 1 + int(chance() % 3);
            GameSeam::setMoney(game, Money(ledger));
        }
        start();
        const Places& p = game.places();
        SOAK_CHECK(std::is_permutation(p.begin(), p.end(), panel[0].begin()));

        rig.finishLine = percent(5) ? int(chance() % 31) : designFinishLine;
        resizes += rig.finishLine != designFinishLine;
        const int interruptAt = percent(4) ? int(chance() % 60) : -1;
        for (int t = 0; rig.step(); ++t) {
            ++steps;
            if (game.racing()) {
                SOAK_CHECK(rig.events.tally(Event::RaceFinished) == 0);
                SOAK_CHECK(rig.events.tally(Event::GameOver) == 0);
            } else {
                // the last finish shows the bankroll, finishes the race, and
                // ends the game exactly when the ledger says so
                const bool over = ledger >= 100 || ledger <= 0;
                const auto& events = rig.events.events();
                SOAK_CHECK(rig.events.tally(Event::RaceFinished) == 1);
                SOAK_CHECK(rig.events.tally(Event::GameOver) == (over ? 1 : 0));
                const std::size_t settled = events.size() - (over ? 4 : 2);
                SOAK_CHECK(events[settled].kind == Event::Bankroll);
                SOAK_CHECK(events[settled].value == ledger);
                SOAK_CHECK(events[settled + 1].kind == Event::RaceFinished);
                SOAK_CHECK(GameSeam::shownMoney(game) == ledger);
                if (over) {
                    const Outcome outcome = ledger >= 100 ? Outcome::Won : Outcome::Lost;
                    const Cue cue = ledger >= 100 ? Cue::GameWon : Cue::GameLost;
                    SOAK_CHECK(events[settled + 2].kind == Event::Cue);
                    SOAK_CHECK(events[settled + 2].value == int(cue));
                    SOAK_CHECK(events[settled + 3].kind == Event::GameOver);
                    SOAK_CHECK(events[settled + 3].value == int(outcome));
                    game.gameOverDismissed(); // as the window does when the message closes
                    ledger = 20;
                    (outcome == Outcome::Won ? won : lost) += 1;
                }
                rig.events.clear();
            }
            if (t == interruptAt) {
                if (percent(50)) {
                    game.selectBet(int(chance() % 6));
                    start();
                    ++midRaceStarts;
                } else {
                    game.newGame();
                    ledger = 20; // the payout booked for this race is lost
                    ++news;
                }
            }
        }

        SOAK_CHECK(game.money() == ledger);
        SOAK_CHECK(GameSeam::shownMoney(game) == ledger);
        for (int n = 0; n < 3; ++n) {
            const Lane& lane = game.lane(n);
            SOAK_CHECK(lane.placeShown);
            SOAK_CHECK(lane.place == game.places()[n]);
            SOAK_CHECK(lane.strides == 0);
        }
    }
    qInfo("races %d, games won %d, games lost %d, mid-race starts %d, New presses %d, "
          "resized races %d, steps %ld, wall time %lld ms (seed %llu)",
          races, won, lost, midRaceStarts, news, resizes, steps, wall.elapsed(),
          static_cast<unsigned long long>(seed));
    QVERIFY(won > 0 && lost > 0);
}

QTEST_APPLESS_MAIN(TestSoak)
#include "test_soak.moc"
