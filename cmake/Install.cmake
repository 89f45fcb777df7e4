# What `cmake --install` puts under the prefix: the three programs (their
# resources are compiled in) and tessel-batch's picture writer, the desktop entry, icons, AppStream metainfo,
# the MIME types of the files Tessel opens, manual pages and the examples.
include(GNUInstallDirs)

install(TARGETS tessel tessel-batch tessel-send RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# tessel-batch plot runs this; tessel-batch finds it in ../libexec/tessel/.
install(TARGETS tessel-batch-pictures RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tessel)

set(TESSEL_APP_ID org.tessel.Tessel)
set(TESSEL_HOMEPAGE "https://tessel.example.org/" CACHE STRING "Home page named in the AppStream metainfo")
set(TESSEL_DOCS_URL "${TESSEL_HOMEPAGE}docs" CACHE STRING "Where the screenshots of docs/ are published")
configure_file(desktop/${TESSEL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${TESSEL_APP_ID}.metainfo.xml @ONLY)
install(FILES desktop/${TESSEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TESSEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/${TESSEL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TESSEL_APP_ID}.xml)

# Icons: the SVG the program draws its window icon from, and PNGs of it.
install(FILES resources/icons/${TESSEL_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(icon_pngs)
foreach(size 48 256)
  set(png ${CMAKE_BINARY_DIR}/desktop/icons/${size}/${TESSEL_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}
    COMMAND render_icon ${size} ${png}
    DEPENDS render_icon ${CMAKE_SOURCE_DIR}/resources/icons/${TESSEL_APP_ID}.svg
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_pngs})

# Manual pages from each program's --help and a text of its own in man/.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_pages)
  foreach(entry "tessel|plot x-y data and fit models to it|tessel,data-files"
                "tessel-batch|read, fit and draw Tessel data files without a window|tessel-batch,data-files"
                "tessel-send|push a set of curves to a running Tessel over D-Bus|tessel-send")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 program)
    list(GET parts 1 name_text)
    list(GET parts 2 include_names)
    string(REPLACE "," ";" include_names "${include_names}")
    set(includes)
    foreach(include_name ${include_names})
      list(APPEND includes ${CMAKE_SOURCE_DIR}/man/${include_name}.h2m)
    endforeach()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    string(REPLACE ";" "\\;" includes_arg "${includes}")
    add_custom_command(OUTPUT ${page} ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:${program}>
              "-DNAME_TEXT=${name_text}" "-DINCLUDES=${includes_arg}" -DOUTPUT=${page}
              -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      COMMAND gzip -9nkf ${page}
      DEPENDS ${program} ${includes} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      COMMENT "Manual page ${program}(1)")
    list(APPEND man_pages ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${man_pages})
else()
  message(WARNING "help2man not found: the manual pages are not built (scripts/setup installs it)")
endif()

install(FILES examples/decay.dat examples/misra1a.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessel/examples)
