# Builds the Debian package into a scratch folder and checks its name, its control fields and
# that it holds the program with its entry, metainfo and icons.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)

find_program(dpkg_deb dpkg-deb)
if(NOT dpkg_deb)
    message(FATAL_ERROR "dpkg-deb was not found; it comes with dpkg on every Debian system.")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${OUT_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed (${status}):\n${out}")
endif()

# The file name the README tells teachers to install.
set(deb_name ${PACKAGE_NAME}_${PACKAGE_VERSION}_${arch}.deb)
set(deb ${OUT_DIR}/${deb_name})
if(NOT EXISTS "${deb}")
    file(GLOB made ${OUT_DIR}/*.deb)
    message(FATAL_ERROR "Expected ${deb}; cpack made: ${made}")
endif()

function(control_field name out)
    execute_process(COMMAND ${dpkg_deb} -f ${deb} ${name} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

control_field(Package package)
control_field(Version version)
control_field(Section section)
control_field(Depends depends)
if(NOT package STREQUAL PACKAGE_NAME OR NOT version STREQUAL PACKAGE_VERSION)
    message(FATAL_ERROR "The package is ${package} ${version}, not ${PACKAGE_NAME} ${PACKAGE_VERSION}.")
endif()
if(NOT section STREQUAL "education")
    message(FATAL_ERROR "Section: ${section}, not education.")
endif()

# The names alone, without versions or alternatives' order.
string(REGEX REPLACE "\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE "[ ]" "" names "${names}")
string(REGEX REPLACE "[,|]" ";" names "${names}")
# The platform plugins and the font are loaded by name at run time, so no library scan adds them.
foreach(needed libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic)
    if(NOT needed IN_LIST names)
        message(FATAL_ERROR "Depends does not name ${needed}: ${depends}")
    endif()
endforeach()

# Unpacked, the entry and the metainfo must still point at each other and at the icons.
set(unpacked ${OUT_DIR}/unpacked)
execute_process(COMMAND ${dpkg_deb} -x ${deb} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
check_cross_references(${unpacked}${INSTALL_PREFIX}/${DATADIR} program)

execute_process(COMMAND ${dpkg_deb} -c ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
expected_files(${program} files)
foreach(f IN LISTS files)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern ".${INSTALL_PREFIX}/${f}")
    if(NOT listing MATCHES " ${pattern}\n")
        message(FATAL_ERROR "The package lacks ${INSTALL_PREFIX}/${f}:\n${listing}")
    endif()
endforeach()

# The README's install lines, in both languages, follow the package build in the source folder,
# which leaves the package in build/. They name it for the classroom's 64-bit PCs. Lines that
# install Debian's own packages (a voice for 読み上げ) are not the program's.
file(STRINGS "${README}" install_lines REGEX "apt install .*\\.deb")
list(LENGTH install_lines count)
if(count LESS 2)
    message(FATAL_ERROR "${README}: expected an install line in each language, found ${count}.")
endif()
string(REGEX REPLACE "_${arch}\\.deb$" "_amd64.deb" readme_name "${deb_name}")
foreach(line IN LISTS install_lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "sudo apt install ./build/${readme_name}")
        message(FATAL_ERROR "${README}: \"${line}\" does not install ./build/${readme_name}.")
    endif()
endforeach()
# Its changelog, installed as changelog.gz, starts with the entry of this version.
file(READ "${CHANGELOG}" changelog)
string(REGEX MATCH "^[^\n]*" latest "${changelog}")
if(NOT latest MATCHES "^${PACKAGE_NAME} \\(${PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "${CHANGELOG} begins with \"${latest}\", not an entry for "
                        "${PACKAGE_NAME} ${PACKAGE_VERSION}.")
endif()

message(STATUS "${deb}\nDepends: ${depends}")
