# Desktop integration (menu entry, software-centre metadata, icons) and the Debian package.
# Included by the top level after the executable and after include(CTest), so that `cpack -G DEB`
# in the build folder packs the program together with these files and the checks below are added.
include(GNUInstallDirs)

# One id for the desktop entry and the metainfo: software centres pair them by this name, and a
# mismatch silently drops the program from their lists.
set(VOLTMETER_APP_ID org.example.voltmeter_trainer)
set(VOLTMETER_ICON_NAME voltmeter-trainer)
set(VOLTMETER_ICON_SIZES 48 128 256)
set(VOLTMETER_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The practice has an entry of its own, beside the program's, that starts it with --practice.
install(FILES ${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.desktop
              ${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.practice.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VOLTMETER_PACKAGING_DIR}/icons/${VOLTMETER_ICON_NAME}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are rendered from the SVG once and committed, so building needs no SVG renderer.
foreach(size IN LISTS VOLTMETER_ICON_SIZES)
    install(FILES ${VOLTMETER_PACKAGING_DIR}/icons/${size}/${VOLTMETER_ICON_NAME}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# What every Debian package carries beside the program: the licence, the changes and the manual
# pages, in English and in Japanese. The compressed copies are made with `gzip -9n`, the best
# compression and no time stamp, so that each build of the same text gives the same bytes.
find_program(VOLTMETER_GZIP gzip REQUIRED)
set(voltmeter_doc_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
function(voltmeter_gzip source gzipped)
    get_filename_component(dir ${gzipped} DIRECTORY)
    string(REGEX REPLACE "\\.gz$" "" copy ${gzipped})
    add_custom_command(OUTPUT ${gzipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${VOLTMETER_GZIP} -9nf ${copy}
        DEPENDS ${source}
        VERBATIM)
endfunction()
# A native package by its version (no Debian revision), so its changelog is changelog.gz.
voltmeter_gzip(${VOLTMETER_PACKAGING_DIR}/changelog ${voltmeter_doc_dir}/changelog.gz)
voltmeter_gzip(${PROJECT_SOURCE_DIR}/doc/man/voltmeter-trainer.1
               ${voltmeter_doc_dir}/man/voltmeter-trainer.1.gz)
voltmeter_gzip(${PROJECT_SOURCE_DIR}/doc/man/ja/voltmeter-trainer.1
               ${voltmeter_doc_dir}/man/ja/voltmeter-trainer.1.gz)
add_custom_target(package-docs ALL DEPENDS
    ${voltmeter_doc_dir}/changelog.gz
    ${voltmeter_doc_dir}/man/voltmeter-trainer.1.gz
    ${voltmeter_doc_dir}/man/ja/voltmeter-trainer.1.gz)
install(FILES ${VOLTMETER_PACKAGING_DIR}/copyright ${voltmeter_doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${voltmeter_doc_dir}/man/voltmeter-trainer.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${voltmeter_doc_dir}/man/ja/voltmeter-trainer.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)

# The Debian package: `cpack -G DEB` (or `cmake --build build --target package`) in the build
# folder gives voltmeter-trainer_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltmeter-trainer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "電圧計の読み方 developers")
set(CPACK_PACKAGE_CONTACT "電圧計の読み方 developers <voltmeter-trainer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for reading an analog DC voltmeter")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop trainer with which pupils learn to read an analog DC voltmeter
on its 300 V, 15 V and 3 V ranges: the needle sweeps to a position on the
drawn meter and the pupil keys the reading on an on-screen keypad. Ten
questions a quiz, each marked and worth 10 points. The interface is in
Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debugging symbols; the pupils' machines have no use for them.
set(CPACK_STRIP_FILES TRUE)
# Its strip keeps the .comment and .note sections, which only name the tools of the build;
# Debian's own packages drop them as well.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:voltmeter-trainer>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Folders as Debian wants them whatever the umask of the build (0002 would make them
# group-writable); the files have their own modes from install().
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named by hand rather than through dpkg-shlibdeps, so the package is the same wherever it is
# built. The platform plugins are loaded at run time and the Japanese font is only ever asked for
# by name, so no library scan would find either; without them the windows do not open, or show
# boxes where the text should be. The versions are at least those dpkg-shlibdeps asks for on
# Debian 12, with Qt held to the 6.4 the program is built against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)"
    "libqt6core6 (>= 6.4.0), libqt6gui6 (>= 6.4.0), libqt6widgets6 (>= 6.4.0)"
    "qt6-qpa-plugins (>= 6.4.0), fonts-ipafont-gothic")
# 読み上げ, where it is built in, speaks through an engine the school chooses: speech-dispatcher
# with eSpeak NG has a Japanese voice.
if(TARGET Qt6::TextToSpeech)
    list(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6texttospeech6 (>= 6.4.0)")
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng")
endif()
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Qt's own texts in Japanese (the text boxes' menus); the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)

if(NOT DEFINED BUILD_TESTING)
    message(AUTHOR_WARNING "packaging.cmake is included before include(CTest): its checks are left out")
endif()
if(BUILD_TESTING)
    # The validators report some faults as errors and still exit with 0, so the script reads their
    # output as well as their status.
    add_test(NAME packaging.desktop_entry_valid
             COMMAND ${CMAKE_COMMAND}
                     -DVALIDATOR=desktop-file-validate -DDEBIAN_PACKAGE=desktop-file-utils
                     -DCHECKED_FILE=${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.desktop
                     -P ${VOLTMETER_PACKAGING_DIR}/run_validator.cmake)
    add_test(NAME packaging.practice_entry_valid
             COMMAND ${CMAKE_COMMAND}
                     -DVALIDATOR=desktop-file-validate -DDEBIAN_PACKAGE=desktop-file-utils
                     -DCHECKED_FILE=${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.practice.desktop
                     -P ${VOLTMETER_PACKAGING_DIR}/run_validator.cmake)
    add_test(NAME packaging.metainfo_valid
             COMMAND ${CMAKE_COMMAND}
                     -DVALIDATOR=appstreamcli -DVALIDATOR_ARGS=validate,--no-net
                     -DDEBIAN_PACKAGE=appstream
                     -DCHECKED_FILE=${VOLTMETER_PACKAGING_DIR}/${VOLTMETER_APP_ID}.metainfo.xml
                     -P ${VOLTMETER_PACKAGING_DIR}/run_validator.cmake)

    # Lists go to the scripts comma-separated: a semicolon would split the test's command line.
    string(REPLACE ";" "," voltmeter_sizes "${VOLTMETER_ICON_SIZES}")
    set(voltmeter_check_args
        -DAPP_ID=${VOLTMETER_APP_ID} -DICON_NAME=${VOLTMETER_ICON_NAME}
        -DICON_SIZES=${voltmeter_sizes}
        -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
        -DDOCDIR=${CMAKE_INSTALL_DOCDIR} -DMANDIR=${CMAKE_INSTALL_MANDIR})
    add_test(NAME packaging.install_tree
             COMMAND ${CMAKE_COMMAND} ${voltmeter_check_args}
                     -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                     -P ${VOLTMETER_PACKAGING_DIR}/check_install.cmake)
    add_test(NAME packaging.debian_package
             COMMAND ${CMAKE_COMMAND} ${voltmeter_check_args}
                     -DCPACK=${CMAKE_CPACK_COMMAND}
                     -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
                     -DOUT_DIR=${CMAKE_BINARY_DIR}/deb-check
                     -DPACKAGE_NAME=${CPACK_PACKAGE_NAME} -DPACKAGE_VERSION=${PROJECT_VERSION}
                     -DINSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}
                     -DREADME=${PROJECT_SOURCE_DIR}/README.md
                     -DCHANGELOG=${VOLTMETER_PACKAGING_DIR}/changelog
                     -P ${VOLTMETER_PACKAGING_DIR}/check_deb.cmake)
    # Debian's own checker, on the package the test above made.
    add_test(NAME packaging.lintian
             COMMAND ${CMAKE_COMMAND} -DDEB_DIR=${CMAKE_BINARY_DIR}/deb-check
                     -P ${VOLTMETER_PACKAGING_DIR}/run_lintian.cmake)
    # The installed program is started for a moment, so it needs no display.
    set_tests_properties(packaging.install_tree PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
        TIMEOUT 120)
    set_tests_properties(packaging.debian_package PROPERTIES TIMEOUT 300
        FIXTURES_SETUP voltmeter_deb)
    set_tests_properties(packaging.lintian PROPERTIES TIMEOUT 300
        FIXTURES_REQUIRED voltmeter_deb)
endif()
