// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player starts it, but silent and with the finishing orders
// the screen-reader test names, so that a game can be driven to its end.
// Usage: scripted_game ORDER...  where each ORDER is one race's places of
// horses 1, 2 and 3, such as 231; the last one holds for every later race.
#include "GameFixtures.h"
#include "Launch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace cantrello;

namespace {

// Hands the game's own draw the values that give the next order named.
class ScriptedDraw final : public RandomSource {
public:
    explicit ScriptedDraw(std::vector<Places> orders) : orders_(std::move(orders)) {}
    // the draw asks for a fresh seed as it starts: the next race's order
    void reseedFromClock() override
    {
        chosen_.drawNext(orders_[std::min(race_++, orders_.size() - 1)]);
    }
    double next() override { return chosen_.next(); }

private:
    std::vector<Places> orders_;
    std::size_t race_ = 0;
    support::ScriptedRandom chosen_;
};

bool parseOrder(const char* text, Places* order)
{
    if (std::strlen(text) != 3)
        return false;
    for (int n = 0; n < horseCount; ++n)
        (*order)[n] = Place(text[n] - '0');
    Places sorted = *order;
    std::sort(sorted.begin(), sorted.end());
    return sorted == Places{1, 2, 3};
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<Places> orders;
    for (int i = 1; i < argc; ++i) {
        Places order{};
        if (!parseOrder(argv[i], &order)) {
            std::fprintf(stderr, "not an order of the horses 1, 2, 3: %s\n", argv[i]);
            return 2;
        }
        orders.push_back(order);
    }
    if (orders.empty()) {
        std::fprintf(stderr, "usage: %s ORDER...  (such as 231)\n", argv[0]);
        return 2;
    }
    LaunchOptions options;
    options.random = std::make_unique<ScriptedDraw>(std::move(orders));
    options.sound = false;
    Launch game(argv[0], std::move(options));
    return game.run();
}
