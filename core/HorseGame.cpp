#include "HorseGame.h"

#include <filesystem>

namespace cantrello {

namespace {
std::string threeTimes(const std::string& words)
{
    const std::string crlf = "\r\n";
    return words + crlf + "  " + words + crlf + "    " + words;
}
} // namespace

std::string wonMessage() { return threeTimes("You Won!!!"); }
std::string lostMessage() { return threeTimes("You Lost!!!"); }

std::string cuePath(const std::string& folder, const std::string& name)
{
    constexpr char separator = std::filesystem::path::preferred_separator;
    if (!folder.empty() && folder.back() == separator)
        return folder + name;
    return folder + separator + name;
}

HorseGame::HorseGame(const FormControls& controls, std::unique_ptr<RandomSource> random)
    : c_(controls), random_(std::move(random))
{
}

void HorseGame::playCue(const char* name)
{
    if (c_.mnuSound->checked() == vbTrue) {
        const std::string path = cuePath(c_.form->appPath(), name);
        c_.form->playWav(path);
    }
}

void HorseGame::Form_Load()
{
    playCue(cue::NewGame);
    money_ = rules::StartMoney;
    MoneyBox();
    // horse 1 waits 20 twips above the line Start puts it on
    constexpr std::array<float, 3> waitingTop{100, 1080, 2040};
    for (int n = 0; n < 3; ++n) {
        c_.lane[n].timer->setEnabled(false);
        c_.lane[n].picture->setLeft(0);
        c_.lane[n].picture->setTop(waitingTop[n]);
    }
    for (const auto& lane : c_.lane)
        lane.place->setText("0");
    c_.option[0]->setValue(true);
}

void HorseGame::Shuffle() { shuffle(horsePlace_, *random_); }

void HorseGame::Command1_Click()
{
    for (const auto& lane : c_.lane)
        lane.place->setVisible(false);
    constexpr std::array<float, 3> startTop{120, 1080, 2040};
    for (int n = 0; n < 3; ++n) {
        c_.lane[n].picture->setLeft(0);
        c_.lane[n].picture->setTop(startTop[n]);
    }
    playCue(cue::RaceStart);
    Shuffle();
    const Places p = horsePlace_;
    money_ = addMoney(money_, -rules::RacePrice);

    // Settle place by place, horse by horse; a horse pays when the selected
    // column names its drawn place. One option is selected at a time, so at
    // most one column can pay for each horse.
    for (int place = 1; place <= 3; ++place) {
        for (int horse = 0; horse < 3; ++horse) {
            if (p[horse] != place)
                continue;
            c_.lane[horse].timer->setInterval(rules::LaneInterval[place]);
            c_.lane[horse].place->setText(std::to_string(place));
            for (int column = 0; column < 6; ++column) {
                if (BetColumns[column][horse] == place && c_.option[column]->value() == vbTrue)
                    money_ = addMoney(money_, rules::PlacePayout[place]);
            }
        }
    }
    for (const auto& lane : c_.lane)
        lane.timer->setEnabled(true);
}

bool HorseGame::othersIdle(int lane) const
{
    return c_.lane[(lane + 1) % 3].timer->enabled() == vbFalse &&
           c_.lane[(lane + 2) % 3].timer->enabled() == vbFalse;
}

void HorseGame::endGame(const char* cueName, const std::string& message)
{
    playCue(cueName);
    c_.form->msgBox(message);
    money_ = rules::StartMoney;
    MoneyBox();
    playCue(cue::NewGame);
}

void HorseGame::laneTick(int n)
{
    const LaneControls& lane = c_.lane[n];
    newLine_ = "\r\n";
    std::int16_t& frame = frameNo_[n];
    if (frame == 3)
        frame = -1;
    ++frame;
    lane.picture->setLeft(lane.picture->left() + rules::StrideTwips);

    const float width = c_.form->scaleWidth();
    if (lane.picture->left() >= width) {
        lane.timer->setEnabled(false);
        frame = 0;
        lane.picture->setLeft(0);
        lane.place->setVisible(true);
        // only the lane that stops last settles the game; each test reads the
        // other timers afresh, since a message box lets them tick meanwhile
        if (othersIdle(n))
            MoneyBox();
        if (money_ >= rules::GoalMoney && othersIdle(n))
            endGame(cue::GameWon, wonMessage());
        if (money_ <= 0 && othersIdle(n))
            endGame(cue::GameLost, lostMessage());
    }
    lane.picture->setPicture(*lane.image[frame]);
}

void HorseGame::mnuNew_Click()
{
    money_ = rules::StartMoney;
    MoneyBox();
    playCue(cue::NewGame);
}

void HorseGame::mnuSound_Click() { c_.mnuSound->setChecked(!(c_.mnuSound->checked() == vbTrue)); }

void HorseGame::MoneyBox()
{
    const Money16 m = money_;
    auto& pic = c_.pic;
    if (m <= 0) {
        for (PictureBox* column : pic)
            column->setVisible(false);
    } else if (m <= 99) {
        const int c = (m + 9) / 10;     // column holding the last unit
        const int k = m - 10 * (c - 1); // units in it
        for (int i = 0; i < c; ++i)
            pic[i]->setVisible(true);
        for (int i = 0; i < c - 1; ++i) {
            pic[i]->setTop(GaugeStep[9].top);
            pic[i]->setHeight(GaugeStep[9].height);
        }
        pic[c - 1]->setTop(GaugeStep[k - 1].top);
        pic[c - 1]->setHeight(GaugeStep[k - 1].height);
        for (int i = c; i < 10; ++i)
            pic[i]->setVisible(false);
    } else {
        for (PictureBox* column : pic) {
            column->setVisible(true);
            column->setTop(GaugeStep[9].top);
            column->setHeight(GaugeStep[9].height);
        }
    }
    c_.textMoney->setText("$" + std::to_string(moneyInDollars(m)));
}

} // namespace cantrello
