// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixtures.h"

#include <stdexcept>

namespace support {

int payout(int bet, const Places& order)
{
    constexpr int worth[] = {0, 5, 2, 1}; // by place
    int total = 0;
    for (int horse = 0; horse < 3; ++horse)
        if (panel[bet][horse] == order[horse])
            total += worth[order[horse]];
    return total;
}

void Recorder::add(Event::Kind kind, int value)
{
    events_.push_back({kind, value});
    ++tally_[kind];
}

void Recorder::clear()
{
    events_.clear();
    tally_.fill(0);
}

namespace {
QString describe(const Event& e)
{
    switch (e.kind) {
    case Event::Cue: {
        static const char* const names[] = {"NewGame", "RaceStart", "GameWon", "GameLost"};
        return QStringLiteral("cue %1").arg(names[e.value]);
    }
    case Event::RaceStarted:
        return QStringLiteral("race started");
    case Event::Moved:
        return QStringLiteral("lane %1 moved").arg(e.value);
    case Event::Finished:
        return QStringLiteral("lane %1 finished").arg(e.value);
    case Event::Bankroll:
        return QStringLiteral("bankroll %1").arg(e.value);
    case Event::RaceFinished:
        return QStringLiteral("race finished");
    case Event::GameOver:
        return e.value == int(Outcome::Won) ? QStringLiteral("game won")
                                            : QStringLiteral("game lost");
    case Event::kindCount:
        break;
    }
    return QStringLiteral("?");
}
} // namespace

QStringList Recorder::log(std::size_t from) const
{
    QStringList lines;
    for (std::size_t i = from; i < events_.size(); ++i)
        lines << describe(events_[i]);
    return lines;
}

QStringList Recorder::outline(std::size_t from) const
{
    QStringList lines;
    for (std::size_t i = from; i < events_.size(); ++i)
        if (events_[i].kind != Event::Moved)
            lines << describe(events_[i]);
    return lines;
}

void ScriptedRandom::drawNext(const Places& order)
{
    // The partners (positions 0, 1, 2) that the draw's three swaps take to
    // reach each order from 1, 2, 3, worked out by hand; e.g. partners 0, 0, 0
    // swap 1,2,3 to 1,2,3, then 2,1,3, then 3,1,2.
    struct Script {
        Places order;
        std::array<int, 3> partners;
    };
    static constexpr Script scripts[] = {{{1, 2, 3}, {0, 1, 2}}, {{1, 3, 2}, {0, 2, 2}},
                                         {{2, 1, 3}, {1, 1, 2}}, {{2, 3, 1}, {1, 1, 1}},
                                         {{3, 1, 2}, {0, 0, 0}}, {{3, 2, 1}, {2, 1, 2}}};
    for (const Script& s : scripts) {
        if (s.order != order)
            continue;
        values.clear();
        for (int partner : s.partners)
            values.push_back((partner + 0.5) / 3); // the middle of the partner's third
        at = 0;
        return;
    }
    throw std::invalid_argument("not a finishing order");
}

Rig::Rig(std::unique_ptr<RandomSource> source) : game(source ? std::move(source) : scripted())
{
    game.setListener(&events);
    game.open();
}

std::unique_ptr<RandomSource> Rig::scripted()
{
    auto r = std::make_unique<ScriptedRandom>();
    random = r.get();
    return r;
}

void Rig::start(const Places& order)
{
    random->drawNext(order);
    game.startRace(now);
}

bool Rig::step()
{
    const std::optional<Millis> due = game.nextStepDue();
    if (!due)
        return false;
    now = *due;
    game.advanceTo(now, finishLine);
    return true;
}

void Rig::run()
{
    while (step()) {
    }
}

void Rig::runUntil(Millis time)
{
    // every stride on time, as a clock that is never late gives them
    for (std::optional<Millis> due = game.nextStepDue(); due && *due <= time;
         due = game.nextStepDue()) {
        now = *due;
        game.advanceTo(now, finishLine);
    }
    now = time;
}

} // namespace support
