# The Debian package of the game: `cpack -G DEB` in a release build folder writes
# velvoria_<version>_<arch>.deb there, holding what `cmake --install` installs, under /usr.
# Its library dependencies are Debian's package names as dpkg-shlibdeps (dpkg-dev) finds them for the
# installed program; only what no library shows is named here: the fonts its texts are set in, and the
# programs it starts for links and reminders.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velvoria)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Velvoria")
set(CPACK_PACKAGE_CONTACT "Velvoria developers <developers@velvoria.game>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of merging numbered stones on hexagons")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag a numbered stone onto an equal stone that has an equal neighbour: the group merges and its\n"
    "number doubles, and the doubled stone goes on absorbing equal neighbours. 150 levels with\n"
    "blockers, special stones and boosters, a map to travel, daily quests, in 39 languages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velvoria.game")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# librsvg is opened at run time (dlopen), so dpkg-shlibdeps cannot see it: named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "librsvg2-2 (>= 2.54), fontconfig, fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
include(CPack)
