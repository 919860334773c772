// The main window: the three lanes, the bet panel, the Start button, the money
// panel and the menus, wired to the game's rules.
#pragma once

#include "Controls.h"
#include "HorseGame.h"
#include "toolkit/CloseWhileModal.h"
#include "toolkit/Decor.h"
#include "toolkit/MenuItem.h"
#include "toolkit/OptionButton.h"
#include "toolkit/PictureBox.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace cantrello {

// The window's client area: green, with the background picture on it.
class ClientArea final : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What the window reaches outside itself; tests swap these.
struct FormServices {
    std::function<void(const std::string& path)> playWav;
    std::string appPath; // empty: the executable's own folder
    std::unique_ptr<RandomSource> random;
};

class frmHorse final : public QMainWindow, public Form {
    Q_OBJECT
public:
    static constexpr QSize clientSize{609, 355};

    explicit frmHorse(FormServices services = {});
    ~frmHorse() override;

    // Form
    float scaleWidth() const override;
    void msgBox(const std::string& text) override;
    void playWav(const std::string& path) override;
    std::string appPath() const override;

    HorseGame& game() { return *game_; }
    bool racing() const; // any lane still running
    ClientArea* client() const { return client_; }

    std::array<vb::PictureBox*, 3> Picture{};
    std::array<vb::Timer*, 3> Timer{};
    std::array<vb::TextBox*, 3> Text{};
    std::array<std::array<std::unique_ptr<vb::ImageHolder>, 4>, 3> Image;
    std::array<vb::OptionButton*, 6> Option{};
    std::array<vb::PictureBox*, 10> Pic{};
    vb::TextBox* TextMoney = nullptr;
    vb::CommandButton* Command1 = nullptr;
    vb::Frame* fraSpeed = nullptr;
    vb::Frame* Frame3 = nullptr;
    std::array<vb::Label*, 18> Label2{};
    vb::MenuItem* mnuNew = nullptr;
    vb::MenuItem* mnuSound = nullptr;
    vb::MenuItem* mnuExit = nullptr;
    vb::MenuItem* mnuInstructions = nullptr;

public slots:
    void mnuExit_Click();
    void mnuInstructions_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLanes();
    void buildBetPanel();
    void buildMoneyPanel();
    void buildMenus();
    void orderTabStops();
    void describeForScreenReaders();
    void Form_Unload();

    ClientArea* client_;
    vb::CloseWhileModal closeWhileModal_{this};
    FormServices services_;
    std::unique_ptr<HorseGame> game_;
};

} // namespace cantrello
