# Installs the build into PREFIX and checks what lands where (run by CTest with -DBUILD= -DPREFIX=).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected
    bin/velvoria
    share/applications/velvoria.desktop
    share/icons/hicolor/scalable/apps/velvoria.svg
    share/velvoria/ScriptableObjects/MapInfo1.json
    share/velvoria/Map/Layout1.json
    share/velvoria/Levels/Level1.txt
    share/velvoria/sprites/map_section_1.svg
    share/velvoria/Localisation/English.xml)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velvoria.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/velvoria.desktop" entry)
if(NOT entry MATCHES "Exec=velvoria\n" OR NOT entry MATCHES "Icon=velvoria\n")
  message(FATAL_ERROR "the menu entry does not start the game with its icon")
endif()
# The installed game opens the map from its installed data.
execute_process(COMMAND ${CMAKE_COMMAND} -E env VELVORIA_DATA=${PREFIX}/share/velvoria
                        "${PREFIX}/bin/velvoria" --headless --scene map --frames 3
                        --profile "${PREFIX}/profile" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not run: ${status}")
endif()
