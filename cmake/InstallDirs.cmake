# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed game keeps its parts, by the filesystem standard. The game
# finds its cues and its audio plugin relative to its own executable, so an
# installed tree can be moved to another prefix as a whole.
include(GNUInstallDirs)

set(CANTRELLO_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game's executable goes (Debian puts games in 'games')")
set(CANTRELLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/cantrello CACHE STRING
    "Where the sound cues go")
set(CANTRELLO_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/cantrello CACHE STRING
    "Where the audio plugin goes")

file(RELATIVE_PATH CANTRELLO_DATA_FROM_GAME
    /${CANTRELLO_INSTALL_GAMEDIR} /${CANTRELLO_INSTALL_DATADIR})
file(RELATIVE_PATH CANTRELLO_PLUGINS_FROM_GAME
    /${CANTRELLO_INSTALL_GAMEDIR} /${CANTRELLO_INSTALL_PLUGINDIR})
