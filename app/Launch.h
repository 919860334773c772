// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game starts: the application as it ships (its name,
// version and desktop id, the desktop's language, the accessibility bus),
// then its window, with the start-up cue held until the first frame. The
// game's main(), the benchmarks and the screen-reader tests' scripted game
// all start it here, so every one of them runs the game as players get it;
// a test chooses only the draw and whether cues sound.
#pragma once

#include "Draw.h"

#include <QApplication>

#include <memory>

namespace cantrello {

class Cues;
class MainWindow;

struct LaunchOptions {
    std::unique_ptr<RandomSource> random; // empty: the clock-seeded draw
    bool sound = true;                    // false: no cue reaches the sound stack
};

class Launch {
public:
    // `program` is argv[0]; the game reads no command line, and Qt is given
    // none of it.
    explicit Launch(char* program, LaunchOptions options = {});
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    MainWindow& window() { return *window_; }
    // Shows the window and runs the game until it closes.
    int run();

private:
    // in the order they are made, and the reverse of their end: the window
    // goes before the cues it plays, both before the application
    int argc_;
    char* argv_[2];
    QApplication application_;
    std::unique_ptr<Cues> cues_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace cantrello
