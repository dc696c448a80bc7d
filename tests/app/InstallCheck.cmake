# Installs the build into PREFIX and checks what lands where (run by CTest with -DBUILD= -DPREFIX=).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected
    bin/velvoria
    share/applications/com.velvoria.game.desktop
    share/metainfo/com.velvoria.game.metainfo.xml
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
file(READ "${PREFIX}/share/applications/com.velvoria.game.desktop" entry)
if(NOT entry MATCHES "Exec=velvoria\n" OR NOT entry MATCHES "Icon=velvoria\n")
  message(FATAL_ERROR "the menu entry does not start the game with its icon")
endif()
# The installed game opens the map from its installed data, started from a folder of its own with no
# hint where the data is.
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VELVORIA_DATA
                        "${PREFIX}/bin/velvoria" --headless --scene map --frames 3
                        --profile "${PREFIX}/profile" WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not run: ${status}")
endif()
# It reads the installed files even while the checkout it was built from is there: with one installed
# level file gone, that level cannot be opened (the checkout still has it).
file(REMOVE "${PREFIX}/share/velvoria/Levels/Level2.txt")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VELVORIA_DATA
                        "${PREFIX}/bin/velvoria" --headless --level 2 --frames 3
                        --profile "${PREFIX}/profile" WORKING_DIRECTORY "${PREFIX}/elsewhere"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "Level 2 has no level file")
  message(FATAL_ERROR "level 2, whose installed file is gone, was opened all the same (${status}): ${errors}")
endif()
