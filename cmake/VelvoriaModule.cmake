# velvoria_module(NAME DIR [DEPS targets...])
# One static library per subsystem folder; its sources are every .cpp below DIR.
# Headers are included as "engine/core/Node.h" or "game/model/LevelInfo.h" from src/.
function(velvoria_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # A folder without sources yet is a header-only library, so half-built trees still configure.
  if(sources)
    set(scope PUBLIC)
    add_library(${name} STATIC ${sources})
  else()
    set(scope INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} ${scope} ${M_DEPS})
  target_compile_definitions(${name} ${scope} VELVORIA_DATA_DIR="${VELVORIA_DATA_DIR}"
                             VELVORIA_INSTALLED_DATA_DIR="${VELVORIA_INSTALLED_DATA_DIR}"
                             VELVORIA_PRERENDERED_DIR="${VELVORIA_PRERENDERED_DIR}"
                             VELVORIA_VERSION="${PROJECT_VERSION}")
endfunction()

# The environment every test runs in: no display, no sound device, leak checks on, and GLib's slice
# allocator off, so that a leaked GObject is a leaked block of its own. Allocation stacks come from the
# quick frame-pointer unwinder: the full one (fast_unwind_on_malloc=0) made every allocation several
# times dearer, about two thirds of the tests' time. Quick stacks end at the first library frame, so
# lsan-quick-stacks.supp excuses fontconfig by library (the file says why and what stays checked).
set(VELVORIA_TEST_ENVIRONMENT
    SDL_VIDEODRIVER=dummy
    SDL_AUDIODRIVER=dummy
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan-quick-stacks.supp
    ASAN_OPTIONS=detect_leaks=1
    G_SLICE=always-malloc)
# Full allocation stacks and lsan.supp, which names the two fontconfig functions it excuses: for the
# leak canary and for the tests of our own fontconfig calls (velvoria_tests' FULL_STACKS).
set(VELVORIA_FULL_STACKS_TEST_ENVIRONMENT
    SDL_VIDEODRIVER=dummy
    SDL_AUDIODRIVER=dummy
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp
    ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
    G_SLICE=always-malloc)

# velvoria_tests(NAME DIR [FULL_STACKS REGEX] DEPS targets...): one GoogleTest executable for a test
# folder. Its tests whose names match FULL_STACKS run with full allocation stacks.
function(velvoria_tests name dir)
  cmake_parse_arguments(M "" "FULL_STACKS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${M_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
  # The discovery script flattens the lists in its PROPERTIES, so an ENVIRONMENT of several variables
  # would keep only the first. The environment is set afterwards instead, on the tests it listed.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment_script}"
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS}\n"
       "                       PROPERTIES ENVIRONMENT [==[${VELVORIA_TEST_ENVIRONMENT}]==])\n"
       "endif()\n")
  if(M_FULL_STACKS)
    file(APPEND "${environment_script}"
         "set(full_stacks \${${name}_TESTS})\n"
         "list(FILTER full_stacks INCLUDE REGEX [==[${M_FULL_STACKS}]==])\n"
         "if(full_stacks)\n"
         "  set_tests_properties(\${full_stacks}\n"
         "                       PROPERTIES ENVIRONMENT [==[${VELVORIA_FULL_STACKS_TEST_ENVIRONMENT}]==])\n"
         "endif()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()
