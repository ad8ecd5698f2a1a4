# `make package`: a .deb (its Depends worked out by dpkg-shlibdeps) and a .tar.gz of the game,
# the binary under bin/, the devices module under lib/mergefight, the data files under share/mergefight/data (found from the binary's own
# folder, so the installed game needs no MF_DATA_DIR), a desktop entry and an icon drawn at build
# time.
include(GNUInstallDirs)

add_executable(mf_make_icon ${CMAKE_SOURCE_DIR}/packaging/make_icon.cpp)
target_link_libraries(mf_make_icon PRIVATE PkgConfig::STB)
set(MF_ICON ${CMAKE_BINARY_DIR}/mergefight.png)
add_custom_command(OUTPUT ${MF_ICON} COMMAND mf_make_icon ${MF_ICON} 256 DEPENDS mf_make_icon
                   COMMENT "Drawing the icon")
add_custom_target(mf_icon ALL DEPENDS ${MF_ICON})

install(TARGETS mergefight RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS mf_device_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/mergefight)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mergefight/data
        FILES_MATCHING PATTERN "*.toml")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/mergefight.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MF_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME "mergefight")
set(CPACK_PACKAGE_VERSION "0.1.0")
set(CPACK_PACKAGE_VENDOR "Merge Fight developers")
set(CPACK_PACKAGE_CONTACT "Merge Fight developers <dev@mergefight.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 3D merge-and-fight game")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a linked library, so dpkg-shlibdeps cannot see it: the UI font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links (terms, privacy) open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
