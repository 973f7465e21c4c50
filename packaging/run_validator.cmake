# Runs a metadata validator on one file: fails on a missing validator, on a non-zero exit and on
# any error or warning in its report. Hints and pedantic notes pass.
#   cmake -DVALIDATOR=<program> -DVALIDATOR_ARGS=<a,b,...> -DDEBIAN_PACKAGE=<package>
#         -DCHECKED_FILE=<file> -P run_validator.cmake
cmake_minimum_required(VERSION 3.25)

find_program(validator_path ${VALIDATOR})
if(NOT validator_path)
    message(FATAL_ERROR "${VALIDATOR} was not found; install the Debian package "
                        "${DEBIAN_PACKAGE} (tools/setup does) and run the tests again.")
endif()
if(NOT EXISTS "${CHECKED_FILE}")
    message(FATAL_ERROR "Nothing to validate: ${CHECKED_FILE} is missing.")
endif()

string(REPLACE "," ";" args "${VALIDATOR_ARGS}")
execute_process(COMMAND ${validator_path} ${args} ${CHECKED_FILE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${VALIDATOR} rejected ${CHECKED_FILE} (exit status ${status}).")
endif()
# desktop-file-validate writes "file: error: ..." / "file: warning: ..."; appstreamcli starts
# its lines with "E:" or "W:". Both exit with 0 for some of these.
string(REGEX MATCH "(: (error|warning):)|(^|\n)[EW]: " complaint "${out}")
if(complaint)
    message(FATAL_ERROR "${VALIDATOR} reports errors or warnings for ${CHECKED_FILE}.")
endif()
