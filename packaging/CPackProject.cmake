# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it builds the package.

# Every time stamp in the package (the tar entries and the archive headers)
# is SOURCE_DATE_EPOCH: the environment's, or the last commit's.
include(${CPACK_CANTRELLO_SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
cantrello_source_date_epoch(${CPACK_CANTRELLO_SOURCE_DIR} epoch)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})

# The package needs a build tree configured for Debian's folders.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_CANTRELLO_DEBIAN_LAYOUT)
    message(FATAL_ERROR "This build tree installs the game outside /usr/games. "
        "Build the Debian package with: bash packaging/build-deb.sh")
endif()
