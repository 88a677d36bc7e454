# The Debian package of the whole install tree: cpack -G DEB in a build folder.
# Library dependencies are computed by dpkg-shlibdeps from the installed executables; only what
# the executables load without linking it is named here.

set(CPACK_PACKAGE_NAME cofferly)
set(CPACK_PACKAGE_VENDOR "Cofferly developers")
set(CPACK_PACKAGE_CONTACT "Cofferly developers <maintainers@cofferly.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lock files into bag files with a typed lock string")
set(CPACK_PACKAGE_DESCRIPTION [=[
Cofferly locks one file at a time with a lock string typed by the user, into a
bag file named like the file with .CFY appended, and unlocks bag files back.
The bag file holds no check value: a wrong lock string silently unlocks into
wrong bytes.

The package holds the window program cofferly and the command-line
companion cofferly-cli for scripts.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cofferly.example/")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's layout is measured in the metrics of Liberation Sans, which Qt finds through
# fontconfig at run time, so no library dependency brings it in. Qt loads its Wayland platform
# plugin at run time too; without it the window cannot open in a Wayland-only session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
