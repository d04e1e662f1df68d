# Installing the game (cmake --install) and its Debian package (cpack -G DEB).
# SPDX-License-Identifier: MIT
#
# Layout below the prefix (GNUInstallDirs):
#   games/saltmere-zadi                       the program (ZADI_INSTALL_BINDIR)
#   share/games/saltmere-zadi/                data.pak, sounds/ (ZADI_INSTALL_DATA_DIR)
#   share/applications/<id>.desktop           the menu entry
#   share/metainfo/<id>.metainfo.xml          the software-centre entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png the icon, 16 to 512 px
#   share/man/man6/saltmere-zadi.6.gz         the manual page
#   share/man/<lang>/man6/saltmere-zadi.6.gz  its translations
#   share/locale/<lang>/LC_MESSAGES/          the translations (saltmere-zadi.mo)
#   share/doc/saltmere-zadi/                  copyright, changelog
# The program finds its data from its own place (ZADI_DATA_FROM_PROGRAM), so
# any prefix works and nothing is compiled in absolutely.

set(ZADI_APP_ID "com.jollyvane.SaltmereZadi")
set(ZADI_RELEASE_DATE "2026-12-12")
set(ZADI_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 12:00:00 +0000")
set(ZADI_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(ZADI_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(ZADI_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/saltmere-zadi")

if(NOT TARGET saltmere-zadi OR NOT ZADI_BUILD_DATA)
  return() # nothing to install without the program and its data
endif()

# Texts with the version and the data folder filled in.
configure_file("${ZADI_PACKAGING_DIR}/${ZADI_APP_ID}.metainfo.xml.in"
               "${ZADI_PACKAGING_OUT}/${ZADI_APP_ID}.metainfo.xml" @ONLY)
configure_file("${ZADI_PACKAGING_DIR}/saltmere-zadi.6.in" "${ZADI_PACKAGING_OUT}/saltmere-zadi.6" @ONLY)
configure_file("${ZADI_PACKAGING_DIR}/changelog.in" "${ZADI_PACKAGING_OUT}/changelog.Debian" @ONLY)

set(translated_pages "")
foreach(language IN LISTS ZADI_LANGUAGES)
  configure_file("${ZADI_PACKAGING_DIR}/saltmere-zadi.${language}.6.in"
                 "${ZADI_PACKAGING_OUT}/${language}/saltmere-zadi.6" @ONLY)
  list(APPEND translated_pages "${ZADI_PACKAGING_OUT}/${language}/saltmere-zadi.6")
endforeach()

# Compressed without names or times, so the same sources give the same bytes.
find_program(ZADI_GZIP gzip REQUIRED)
set(translated_pages_gz "")
foreach(page IN LISTS translated_pages)
  add_custom_command(
    OUTPUT "${page}.gz"
    COMMAND "${ZADI_GZIP}" -9nkf "${page}"
    DEPENDS "${page}"
    VERBATIM)
  list(APPEND translated_pages_gz "${page}.gz")
endforeach()
set(icon_dir "${CMAKE_BINARY_DIR}/assetgen/icons")
add_custom_command(
  OUTPUT "${ZADI_PACKAGING_OUT}/saltmere-zadi.6.gz" "${ZADI_PACKAGING_OUT}/changelog.Debian.gz"
  COMMAND "${ZADI_GZIP}" -9nkf "${ZADI_PACKAGING_OUT}/saltmere-zadi.6"
  COMMAND "${ZADI_GZIP}" -9nkf "${ZADI_PACKAGING_OUT}/changelog.Debian"
  DEPENDS "${ZADI_PACKAGING_OUT}/saltmere-zadi.6" "${ZADI_PACKAGING_OUT}/changelog.Debian"
  VERBATIM)
add_custom_command(
  OUTPUT "${icon_dir}/512.png"
  COMMAND assetgen --icons "${icon_dir}"
  DEPENDS assetgen
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(zadi_packaging_files ALL
  DEPENDS "${ZADI_PACKAGING_OUT}/saltmere-zadi.6.gz" "${ZADI_PACKAGING_OUT}/changelog.Debian.gz"
          "${icon_dir}/512.png" ${translated_pages_gz})

install(TARGETS saltmere-zadi RUNTIME DESTINATION "${ZADI_INSTALL_BINDIR}")
install(FILES "${ZADI_GAME_DIR}/data.pak" DESTINATION "${ZADI_INSTALL_DATA_DIR}")
install(DIRECTORY "${ZADI_GAME_DIR}/sounds" DESTINATION "${ZADI_INSTALL_DATA_DIR}")
install(DIRECTORY "${ZADI_GAME_DIR}/locale/" DESTINATION "${ZADI_INSTALL_LOCALE_DIR}")
install(FILES "${ZADI_PACKAGING_DIR}/${ZADI_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${ZADI_PACKAGING_OUT}/${ZADI_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  install(FILES "${icon_dir}/${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${ZADI_APP_ID}.png")
endforeach()
install(FILES "${ZADI_PACKAGING_OUT}/saltmere-zadi.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(language IN LISTS ZADI_LANGUAGES)
  install(FILES "${ZADI_PACKAGING_OUT}/${language}/saltmere-zadi.6.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/${language}/man6")
endforeach()
install(FILES "${ZADI_PACKAGING_DIR}/copyright" "${ZADI_PACKAGING_OUT}/changelog.Debian.gz"
        DESTINATION "${ZADI_DOC_DIR}")

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "saltmere-zadi")
set(CPACK_PACKAGE_VENDOR "Jollyvane")
set(CPACK_PACKAGE_CONTACT "Jollyvane <games@jollyvane.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual underwater arcade game")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a basket between the lanes of the sea floor and catch the jewels,\ngold and magic artefacts that sink down. Stages form four areas on an\nachievements map; a shop sells bigger baskets and a workshop repairs\nthem; up to four players keep their own progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://jollyvane.com/saltmere-zadi/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
