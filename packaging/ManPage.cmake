# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page in one language: the English template translated from the
# language's .po by po4a, as Debian's packages translate theirs, then the
# @VARIABLES@ filled in with the folders this tree installs to. A page is
# translated whole or not at all: a .po that leaves any of it in English
# fails the build rather than give a page in two languages.
#   cmake -DPO4A_TRANSLATE=<program> -DTEMPLATE=<cantrello.6.in> -DPO=<language>.po
#         -DOUTPUT=<page> -DPROJECT_VERSION=<version> -DCANTRELLO_FULL_GAMEDIR=<folder>
#         -DCANTRELLO_FULL_DATADIR=<folder> -DCANTRELLO_FULL_DOCDIR=<folder> -P ManPage.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE ${OUTPUT}.in)
execute_process(
    COMMAND ${PO4A_TRANSLATE} --format man --master ${TEMPLATE} --po ${PO}
            --localized ${OUTPUT}.in --master-charset UTF-8 --localized-charset UTF-8
            --keep 100
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
# po4a says how much is translated, and writes nothing, when it is not all
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTPUT}.in)
    message(FATAL_ERROR "${PO}: no manual page translated from it:\n${said}")
endif()
configure_file(${OUTPUT}.in ${OUTPUT} @ONLY)
