# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page in one language: the English template translated from the
# language's .po by po4a, as Debian's packages translate theirs, then the
# @VARIABLES@ filled in with the folders this tree installs to. A paragraph
# the .po does not translate yet stays in English: a translation in progress
# never stops a build (the test po_files_complete fails on it for the
# languages the game ships).
#   cmake -DPO4A_TRANSLATE=<program> -DTEMPLATE=<cantrello.6.in> -DPO=<language>.po
#         -DOUTPUT=<page> -DPROJECT_VERSION=<version> -DCANTRELLO_FULL_GAMEDIR=<folder>
#         -DCANTRELLO_FULL_DATADIR=<folder> -DCANTRELLO_FULL_DOCDIR=<folder> -P ManPage.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE ${OUTPUT}.in)
execute_process(
    COMMAND ${PO4A_TRANSLATE} --format man --master ${TEMPLATE} --po ${PO}
            --localized ${OUTPUT}.in --master-charset UTF-8 --localized-charset UTF-8
            --keep 0
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
# po4a says what went wrong, and writes nothing, when it cannot translate
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTPUT}.in)
    message(FATAL_ERROR "${PO}: no manual page translated from it:\n${said}")
endif()
configure_file(${OUTPUT}.in ${OUTPUT} @ONLY)
