#include "FakeForm.h"

#include <algorithm>
#include <stdexcept>

namespace fake {

std::vector<double> valuesFor(const Places& order)
{
    // search the 27 partner sequences for one that gives the order
    for (int s = 0; s < 27; ++s) {
        const std::vector<double> v{(s % 3 + 0.5) / 3, (s / 3 % 3 + 0.5) / 3, (s / 9 + 0.5) / 3};
        FixedRandom r(v);
        Places p{};
        shuffle(p, r);
        if (p == order)
            return v;
    }
    throw std::invalid_argument("not a finishing order");
}

HorseForm::HorseForm(std::unique_ptr<RandomSource> source)
{
    FormControls c;
    for (int n = 0; n < 3; ++n) {
        timer[n].now = &now;
        c.lane[n].picture = &horse[n];
        c.lane[n].timer = &timer[n];
        c.lane[n].place = &place[n];
        for (int f = 0; f < 4; ++f)
            c.lane[n].image[f] = &image[n][f];
    }
    for (int k = 0; k < 6; ++k) {
        option[k].group = &group;
        group.members.push_back(&option[k]);
        c.option[k] = &option[k];
    }
    for (int k = 0; k < 10; ++k)
        c.pic[k] = &pic[k];
    c.textMoney = &textMoney;
    c.mnuSound = &sound;
    c.form = &window;
    if (!source) {
        auto fixed = std::make_unique<FixedRandom>(std::vector<double>{0.5});
        random = fixed.get();
        source = std::move(fixed);
    }
    game = std::make_unique<HorseGame>(c, std::move(source));
    game->Form_Load();
}

void HorseForm::drawNext(const Places& order)
{
    random->values = valuesFor(order);
    random->at = 0;
}

bool HorseForm::anyRunning() const
{
    return std::any_of(timer.begin(), timer.end(), [](const Clock& t) { return t.on; });
}

bool HorseForm::step()
{
    int next = -1;
    for (int n = 0; n < 3; ++n) {
        // ties go to lane 1 first
        if (timer[n].on && timer[n].interval > 0 && (next < 0 || timer[n].due < timer[next].due))
            next = n;
    }
    if (next < 0)
        return false;
    now = timer[next].due;
    timer[next].due += timer[next].interval;
    game->laneTick(next);
    return true;
}

int HorseForm::runRace()
{
    int ticks = 0;
    while (step())
        ++ticks;
    return ticks;
}

int HorseForm::visibleColumns() const
{
    return static_cast<int>(
        std::count_if(pic.begin(), pic.end(), [](const Picture& p) { return p.shown; }));
}

} // namespace fake
