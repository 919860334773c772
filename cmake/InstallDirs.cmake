# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed game keeps its parts, by the filesystem standard. The game
# finds its cues relative to its own executable, so an
# installed tree can be moved to another prefix as a whole.
#
# A plain `cmake --install` puts the game in bin/, where a prefix such as
# ~/.local finds it on the PATH. The Debian package is configured by
# packaging/build-deb.sh with the prefix /usr and the game in games/, as a
# distribution ships its games; GNUInstallDirs then gives the multiarch library
# folder (lib/x86_64-linux-gnu on amd64). The relative paths below follow
# whichever is configured.
include(GNUInstallDirs)

set(CANTRELLO_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game's executable goes (Debian puts games in 'games')")
set(CANTRELLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/cantrello CACHE STRING
    "Where the sound cues go")
set(CANTRELLO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/cantrello CACHE STRING
    "Where the copyright file and the changelog go")

file(RELATIVE_PATH CANTRELLO_DATA_FROM_GAME
    /${CANTRELLO_INSTALL_GAMEDIR} /${CANTRELLO_INSTALL_DATADIR})
