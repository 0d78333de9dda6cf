# What `cmake --install` puts where, and the Debian package CPack makes of it. The program finds its
# assets at <its folder>/../share/lumatile (engine/sdl/asset_dir), so any prefix works and can be moved,
# and the program may sit in bin/ or, as a Debian package's game, in games/.
include(GNUInstallDirs)

set(LUMATILE_MAINTAINER "Lumatile developers <developers@lumatile.invalid>"
    CACHE STRING "The package's maintainer, name and address")

set(LUMATILE_APP_ID org.lumatile.Lumatile)
set(LUMATILE_SHARE ${CMAKE_INSTALL_DATADIR}/lumatile)

install(TARGETS lumatile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/config assets/sprites DESTINATION ${LUMATILE_SHARE} PATTERN README.md EXCLUDE)
install(FILES assets/icon.svg DESTINATION ${LUMATILE_SHARE})
install(FILES ${STREAMING_ASSET_DIR}/sandbox_ad.gif DESTINATION ${LUMATILE_SHARE}/streaming_assets)
if(BUNDLED_FONTS)
    install(FILES ${BUNDLED_FONTS} DESTINATION ${LUMATILE_SHARE}/streaming_assets/fonts)
endif()

install(FILES packaging/${LUMATILE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LUMATILE_APP_ID}.svg)
configure_file(packaging/${LUMATILE_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${LUMATILE_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LUMATILE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lumatile)

# The changelog a Debian package carries, compressed as Debian wants it.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(packaging/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz COMMAND gzip -9nkf ${changelog} DEPENDS ${changelog})
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man page is the program's own --help and --version, with the files and exit codes added.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    set(man ${CMAKE_BINARY_DIR}/lumatile.6)
    add_custom_command(OUTPUT ${man}.gz
                       COMMAND ${HELP2MAN} --no-info --section 6 --manual "Games"
                               --include ${CMAKE_SOURCE_DIR}/packaging/lumatile.h2m --output ${man}
                               $<TARGET_FILE:lumatile>
                       COMMAND gzip -9nf ${man}
                       DEPENDS lumatile packaging/lumatile.h2m
                       COMMENT "Writing the man page with help2man")
    add_custom_target(man_page ALL DEPENDS ${man}.gz)
    install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(WARNING "help2man is missing (tools/setup.sh installs it): no man page is made or installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumatile)
set(CPACK_PACKAGE_VENDOR "Lumatile developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The synopsis is the summary above; this is the long part, in lines of less than 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Seven lines of nine cells hang from the top of the board. Numbered pieces\n"
       "drop into them, three or more connected equal numbers merge into a higher\n"
       "one, merges chain, and nines make a bomb. A hexagon board and a square\n"
       "board, each with its own saved game; three tools bought with coins; a day\n"
       "and a night theme; English and Chinese.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMATILE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links come from dpkg-shlibdeps. The game's texts are drawn with the fonts it
# ships; the system's fonts (through fontconfig, loaded then: engine/sdl/fontconfig_api) stand in only for
# a character from outside that they lack, and libcurl is loaded only when the game asks the network
# (engine/net/curl_api).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, libfontconfig1, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
