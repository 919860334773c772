// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs belong to the main window's task-bar entry. Qt marks them as
// transient dialogs, which some task bars still list; on X11, in a build with
// the X11 connection library, we also ask the window manager to leave them
// out of task bars and pagers.
#pragma once

class QWidget;

namespace cantrello {

// Call before the window is first shown.
void keepOutOfTaskBar(QWidget* window);

} // namespace cantrello
