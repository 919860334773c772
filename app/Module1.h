#pragma once

#include <memory>

namespace cantrello {
class frmHorse;
// Loads the main window, shows it and hands it back to the caller to own.
std::unique_ptr<frmHorse> Main();
} // namespace cantrello
