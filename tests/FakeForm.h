// Plain stand-ins for the window's controls, so the rules run without a display.
#pragma once

#include "HorseGame.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fake {

using namespace cantrello;

struct Image : ImageHolder {};

struct Picture : PictureBox {
    float x = 0, y = 0, h = 0;
    bool shown = true;
    const ImageHolder* image = nullptr;
    float left() const override { return x; }
    void setLeft(float v) override { x = v; }
    void setTop(float v) override { y = v; }
    void setHeight(float v) override { h = v; }
    void setVisible(bool v) override { shown = v; }
    void setPicture(const ImageHolder& i) override { image = &i; }
};

struct Text : TextBox {
    std::string text;
    bool shown = true;
    void setText(const std::string& t) override { text = t; }
    void setVisible(bool v) override { shown = v; }
};

// A timer on a simulated clock: it knows when it is next due.
struct Clock : Timer {
    const long* now = nullptr;
    int interval = 0;
    bool on = true;
    long due = 0;
    void setInterval(int ms) override
    {
        interval = ms;
        due = *now + ms; // a new interval starts a fresh count
    }
    VbBool enabled() const override { return toVb(on); }
    void setEnabled(bool v) override
    {
        if (v && !on)
            due = *now + interval;
        on = v;
    }
};

struct Option;
struct OptionGroup {
    std::vector<Option*> members;
};
struct Option : OptionButton {
    OptionGroup* group = nullptr;
    bool selected = false;
    VbBool value() const override { return toVb(selected); }
    void setValue(bool v) override;
};
inline void Option::setValue(bool v)
{
    if (v)
        for (Option* o : group->members)
            o->selected = false;
    selected = v;
}

struct Check : MenuItem {
    bool on = true;
    VbBool checked() const override { return toVb(on); }
    void setChecked(bool v) override { on = v; }
};

// Hands out the values it was given, over and over.
struct FixedRandom : RandomSource {
    std::vector<double> values;
    std::size_t at = 0;
    int reseeds = 0;
    explicit FixedRandom(std::vector<double> v) : values(std::move(v)) {}
    void reseedFromClock() override { ++reseeds; }
    double next() override { return values[at++ % values.size()]; }
};

// The bet panel as the player reads it, kept apart from the game's own table so
// that tests check the game against it: column k names these places for
// horses 1, 2 and 3; and what a correct place pays.
inline constexpr Places panelColumns[6] = {{1, 2, 3}, {1, 3, 2}, {2, 1, 3},
                                           {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
inline constexpr int payFor[4] = {0, 5, 2, 1};

// Partner values that make shuffle() yield `order` (place of horse 1, 2, 3).
std::vector<double> valuesFor(const Places& order);

struct Window : Form {
    float width = 9135;                  // the design client width in twips
    std::vector<std::string> cues;       // every cue played, in order
    std::vector<std::string> messages;   // every message box shown
    std::function<void()> duringMessage; // runs while a message box is "open"
    float scaleWidth() const override { return width; }
    void msgBox(const std::string& text) override
    {
        messages.push_back(text);
        if (duringMessage)
            duringMessage();
    }
    void playWav(const std::string& path) override { cues.push_back(path); }
    std::string appPath() const override { return "/opt/cantrello"; }
};

// The whole main window in plain objects, with a game wired to it.
struct HorseForm {
    std::array<Picture, 3> horse;
    std::array<Clock, 3> timer;
    std::array<Text, 3> place;
    std::array<std::array<Image, 4>, 3> image;
    OptionGroup group;
    std::array<Option, 6> option;
    std::array<Picture, 10> pic;
    Text textMoney;
    Check sound;
    Window window;
    FixedRandom* random = nullptr; // owned by the game
    std::unique_ptr<HorseGame> game;
    long now = 0; // simulated milliseconds

    explicit HorseForm(std::unique_ptr<RandomSource> source = nullptr);
    void select(int column) { option[column - 1].setValue(true); }
    void drawNext(const Places& order); // the next Start draws this order
    bool anyRunning() const;
    // Ticks whichever lane is due next, as real timers would; false when none runs.
    bool step();
    int runRace(); // steps until every lane has stopped; returns the ticks

    int visibleColumns() const;
};

} // namespace fake
