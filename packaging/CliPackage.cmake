# The package of the command-line tool alone, made by cpack in a build without the window: for
# Windows cofferly-cli-VERSION-windows-x86_64.zip with the .exe, the README and the licence; for
# Linux a Debian package of the tool with its manual page and bash completion, for the
# architecture built for (COFFERLY_DEB_ARCH in a cross toolchain file, else the host's).

set(CPACK_PACKAGE_NAME cofferly-cli)
set(CPACK_PACKAGE_VENDOR "Cofferly developers")
set(CPACK_PACKAGE_CONTACT "Cofferly developers <maintainers@cofferly.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lock files into bag files with a typed lock string (command line)")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME cofferly-cli-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  include(CPack)
  return()
endif()

set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
cofferly-cli locks one file at a time with a lock string, into a bag file
named like the file with .CFY appended, and unlocks bag files back. It is
the command-line companion of the Cofferly window program, for scripts.
Locking hides a file's content from casual eyes; it is not encryption.]=])
set(CPACK_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cofferly.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(COFFERLY_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${COFFERLY_DEB_ARCH})
endif()
# dpkg-shlibdeps works out the libraries of the architecture built for from the multiarch packages
# installed beside the host's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

find_program(COFFERLY_GZIP gzip REQUIRED)
set(docDir ${CMAKE_INSTALL_DATAROOTDIR}/doc/cofferly-cli)
foreach(pair "cofferly-cli.1;${CMAKE_INSTALL_MANDIR}/man1" "changelog;${docDir}")
  list(GET pair 0 name)
  list(GET pair 1 destination)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${name} ${copy}
                     COMMAND ${COFFERLY_GZIP} -9nf ${copy}
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${name} VERBATIM)
  list(APPEND cliDocs ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endforeach()
add_custom_target(cofferly_cli_docs ALL DEPENDS ${cliDocs})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${docDir})

# A stripped install (cmake --install --strip, and the package) also drops the sections that
# Debian's dh_strip drops, the compiler's .comment and the .note section, with the strip of the
# architecture built for.
install(CODE "set(cofferlyStrip \"${CMAKE_STRIP}\")
set(cofferlyBinDir \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND "${cofferlyStrip}" --remove-section=.comment --remove-section=.note
              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${cofferlyBinDir}/cofferly-cli"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
]])
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cofferly-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME cofferly-cli)
include(CPack)
