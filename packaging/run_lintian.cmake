# Runs lintian on the one package in DEB_DIR: fails on a missing lintian and on any error or
# warning (its exit status says so, through --fail-on). Informational and pedantic tags are
# printed but pass.
#   cmake -DDEB_DIR=<folder> -P run_lintian.cmake
cmake_minimum_required(VERSION 3.25)

find_program(lintian lintian)
if(NOT lintian)
    message(FATAL_ERROR "lintian was not found; install the Debian package lintian "
                        "(tools/test does) and run the tests again.")
endif()
file(GLOB debs "${DEB_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one package in ${DEB_DIR}, found ${count}: ${debs}")
endif()

execute_process(COMMAND ${lintian} --display-info --pedantic --fail-on error,warning
                        ${debs}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian rejected ${debs} (exit status ${status}).")
endif()
