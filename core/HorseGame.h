// The rules of a race and of the bankroll, written against the window's
// controls. Handler names follow the controls they answer.
#pragma once

#include "Controls.h"
#include "Money.h"
#include "Shuffle.h"

#include <array>
#include <memory>
#include <string>

namespace cantrello {

struct LaneControls {
    PictureBox* picture = nullptr;             // the running horse
    Timer* timer = nullptr;                    // its tick
    std::array<const ImageHolder*, 4> image{}; // animation frames 0..3
    TextBox* place = nullptr;                  // shows the place at the finish
};

struct FormControls {
    std::array<LaneControls, 3> lane;
    std::array<OptionButton*, 6> option{}; // bet columns 1..6
    std::array<PictureBox*, 10> pic{};     // gauge columns 1..10
    TextBox* textMoney = nullptr;
    MenuItem* mnuSound = nullptr;
    Form* form = nullptr;
};

namespace rules {
inline constexpr Money16 StartMoney = 20;
inline constexpr Money16 GoalMoney = 100;
inline constexpr int RacePrice = 1;
inline constexpr float StrideTwips = 400.0f;
// indexed by place 1..3
inline constexpr std::array<int, 4> PlacePayout{0, 5, 2, 1};
inline constexpr std::array<int, 4> LaneInterval{0, 200, 220, 230};
} // namespace rules

namespace cue {
inline constexpr const char* NewGame = "New.wav";
inline constexpr const char* RaceStart = "Gallop.wav";
inline constexpr const char* GameWon = "Win.wav";
inline constexpr const char* GameLost = "Won.wav";
} // namespace cue

// Which column of the bet panel names which place for each horse.
inline constexpr std::array<Places, 6> BetColumns{
    {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}};

struct GaugeRow {
    float top;
    float height;
};
// The place of a gauge column holding k units (index k - 1).
inline constexpr std::array<GaugeRow, 10> GaugeStep{{{4835, 180},
                                                     {4680, 350},
                                                     {4530, 500},
                                                     {4380, 650},
                                                     {4230, 800},
                                                     {4080, 950},
                                                     {3930, 1100},
                                                     {3775, 1230},
                                                     {3635, 1400},
                                                     {3480, 1575}}};

std::string wonMessage();
std::string lostMessage();
// The folder and a cue's file name, with exactly one native separator between.
std::string cuePath(const std::string& folder, const std::string& name);

class HorseGame {
public:
    HorseGame(const FormControls& controls, std::unique_ptr<RandomSource> random);

    void Form_Load();
    void Command1_Click();
    // One tick of lane 0, 1 or 2; the three timer handlers differ only in it.
    void laneTick(int lane);
    void Timer1_Timer() { laneTick(0); }
    void Timer2_Timer() { laneTick(1); }
    void Timer3_Timer() { laneTick(2); }
    void mnuNew_Click();
    void mnuSound_Click();
    void MoneyBox();
    void Shuffle();

    Money16 Money() const { return money_; }
    void setMoney(Money16 money) { money_ = money; }
    const Places& HorsePlace() const { return horsePlace_; }
    const std::string& NewLine() const { return newLine_; }
    int frameNo(int lane) const { return frameNo_[lane]; }

private:
    bool othersIdle(int lane) const;
    void playCue(const char* name);
    void endGame(const char* cueName, const std::string& message);

    FormControls c_;
    std::unique_ptr<RandomSource> random_;
    Money16 money_ = 0;
    Places horsePlace_{0, 0, 0};
    std::string newLine_;
    std::array<std::int16_t, 3> frameNo_{0, 0, 0}; // kept across ticks and races
};

} // namespace cantrello
