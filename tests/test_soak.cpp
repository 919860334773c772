// A long soak through the game's own handlers on a simulated clock: random
// bets, New presses, Starts in mid-race and a window that narrows and widens.
// After every race the bankroll must equal what an independent ledger says.
#include "FakeForm.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

using namespace cantrello;
using fake::HorseForm;

namespace {

// Draws from a seeded engine, so a failing run can be replayed.
struct SeededRandom : RandomSource {
    std::mt19937_64 engine;
    explicit SeededRandom(std::uint64_t seed) : engine(seed) {}
    void reseedFromClock() override {}
    double next() override { return std::uniform_real_distribution<double>(0, 1)(engine); }
};

using fake::payFor;
const auto& columns = fake::panelColumns;

int selectedColumn(const HorseForm& f)
{
    for (int k = 0; k < 6; ++k)
        if (f.option[k].selected)
            return k;
    return -1;
}

} // namespace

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

    HorseForm f(std::make_unique<SeededRandom>(seed));
    int ledger = 20, won = 0, lost = 0, midRaceStarts = 0, news = 0, resizes = 0;
    long ticks = 0;
    QElapsedTimer wall;
    wall.start();

    const auto start = [&] {
        f.game->Command1_Click();
        const Places& p = f.game->HorsePlace();
        QVERIFY(std::is_permutation(p.begin(), p.end(), columns[0].begin()));
        ledger -= 1;
        const int k = selectedColumn(f);
        for (int h = 0; h < 3; ++h)
            ledger += columns[k][h] == p[h] ? payFor[p[h]] : 0;
    };

    for (int race = 0; race < races; ++race) {
        f.select(1 + int(chance() % 6));
        if (percent(3)) {
            f.game->mnuNew_Click();
            ledger = 20;
            ++news;
        } else if (percent(1)) {
            // the bankroll drifts upwards in play, so ruin is rare: now and
            // then put the player down to their last few dollars
            ledger = 1 + int(chance() % 3);
            f.game->setMoney(Money16(ledger));
        }
        start();
        const std::size_t messagesBefore = f.window.messages.size();
        const float width = percent(5) ? float(chance() % 12000) : 9135.f;
        f.window.width = width;
        resizes += width != 9135.f;
        const int interruptAt = percent(4) ? int(chance() % 60) : -1;
        for (int t = 0; f.step(); ++t) {
            ++ticks;
            if (t == interruptAt) {
                if (percent(50)) {
                    f.select(1 + int(chance() % 6));
                    start();
                    ++midRaceStarts;
                } else {
                    f.game->mnuNew_Click();
                    ledger = 20; // the payout booked for this race is lost
                    ++news;
                }
            }
            QVERIFY(f.window.messages.size() == messagesBefore || !f.anyRunning());
        }
        f.window.width = 9135.f;

        // the last finish ends the game exactly when the ledger says so
        const bool gameOver = ledger >= 100 || ledger <= 0;
        QCOMPARE(f.window.messages.size(), messagesBefore + (gameOver ? 1 : 0));
        if (gameOver) {
            const bool isWin = ledger >= 100;
            QCOMPARE(f.window.messages.back(), isWin ? wonMessage() : lostMessage());
            (isWin ? won : lost) += 1;
            ledger = 20;
        }
        QCOMPARE(int(f.game->Money()), ledger);
        QCOMPARE(f.textMoney.text, "$" + std::to_string(ledger * 10));
        QCOMPARE(f.visibleColumns(), std::clamp((ledger + 9) / 10, 0, 10));
        for (int n = 0; n < 3; ++n) {
            QVERIFY(f.place[n].shown);
            QCOMPARE(f.place[n].text, std::to_string(f.game->HorsePlace()[n]));
            QCOMPARE(f.horse[n].x, 0.f);
        }
    }
    qInfo("races %d, games won %d, games lost %d, mid-race starts %d, New presses %d, "
          "resized races %d, ticks %ld, wall time %lld ms (seed %llu)",
          races, won, lost, midRaceStarts, news, resizes, ticks, wall.elapsed(),
          static_cast<unsigned long long>(seed));
    QVERIFY(won > 0 && lost > 0);
}

QTEST_APPLESS_MAIN(TestSoak)
#include "test_soak.moc"
