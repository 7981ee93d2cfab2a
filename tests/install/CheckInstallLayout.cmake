# Installs the build into a fresh prefix and checks that it holds exactly the two programs, the
# desktop entry, the entry's icon and the help document, that the entry names what was
# installed and passes desktop-file-validate, and that the installed program runs.
set(prefix ${STAGE}/usr)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(expected
    ${BINDIR}/quorvex
    ${BINDIR}/quorvex-cli
    ${DATADIR}/applications/quorvex.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/quorvex.svg
    ${DATADIR}/quorvex/trelmoHelp.html)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/quorvex.png)
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

set(entry ${prefix}/${DATADIR}/applications/quorvex.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=quorvex" OR NOT icon STREQUAL "Icon=quorvex")
  message(FATAL_ERROR "the desktop entry starts '${exec}' with '${icon}'")
endif()
if(NOT DESKTOP_FILE_VALIDATE)
  message(FATAL_ERROR "desktop-file-validate (package desktop-file-utils) is not installed")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry}
                OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints RESULT_VARIABLE failed)
if(failed OR complaints)
  message(FATAL_ERROR "desktop-file-validate: ${complaints}")
endif()

execute_process(COMMAND ${prefix}/${BINDIR}/quorvex --version
                OUTPUT_VARIABLE version RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "^Quorvex ${VERSION}\n")
  message(FATAL_ERROR "the installed program answered --version with '${version}' (${failed})")
endif()
