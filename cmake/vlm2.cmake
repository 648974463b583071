# Helpers shared by every CMakeLists of the project.
#
# Game code is compiled once per edition: a game library NAME becomes NAME_e,
# NAME_f and NAME_g, each with its edition chosen at compile time
# (VLM2_EDITION_E / _F / _G), so every record keeps the byte layout of its
# edition. Code that does not depend on the edition (the platform layer) is an
# ordinary library built once.

set(VLM2_EDITIONS e f g)

function(vlm2_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VLM2_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VLM2_SANITIZE)
    # The records are packed to their file layouts, so their fields are often
    # unaligned; x86-64 reads those directly, and the alignment check would
    # flag every reference to such a field. Every other check stays on.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize=alignment -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(vlm2_edition_defines target ed)
  string(TOUPPER ${ed} ED)
  target_compile_definitions(${target} PUBLIC VLM2_EDITION_${ED}=1)
endfunction()

# vlm2_library(NAME SOURCES ... [DEPS other_plain_libs ...])
# An edition-independent library.
function(vlm2_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vlm2_warnings(${name})
endfunction()

# vlm2_game_library(NAME SOURCES ... [EDITION_DEPS game_libs ...] [DEPS plain_libs ...])
# EDITION_DEPS names other game libraries without their edition suffix.
function(vlm2_game_library name)
  cmake_parse_arguments(A "" "" "SOURCES;EDITION_DEPS;DEPS" ${ARGN})
  foreach(ed ${VLM2_EDITIONS})
    add_library(${name}_${ed} STATIC ${A_SOURCES})
    target_include_directories(${name}_${ed} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    vlm2_edition_defines(${name}_${ed} ${ed})
    foreach(d ${A_EDITION_DEPS})
      target_link_libraries(${name}_${ed} PUBLIC ${d}_${ed})
    endforeach()
    target_link_libraries(${name}_${ed} PUBLIC ${A_DEPS})
    vlm2_warnings(${name}_${ed})
  endforeach()
endfunction()

# A sanitizer build (Debug, see scripts/test-all) compiles the game and the
# tools at the level CMAKE_CXX_FLAGS_DEBUG gives (-O1 there: the checked
# code runs several times faster than at -O0) and the tests' own files (the
# test programs, the test support, the helper programs of tests) at -O0: they
# drive the game and do little work of their own, and their large test bodies
# compile far faster without optimising.
function(vlm2_sanitized_test_files target)
  if(VLM2_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
  endif()
endfunction()

# Every test program registered here runs headless and must link no SDL
# (the lint.no_sdl check reads the list); a window test is a script that
# drives a program built with vlm2_sdl_host.
function(vlm2_register_test exe prefix)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VLM2_TEST_OUTPUT_DIRECTORY})
  set_property(GLOBAL APPEND PROPERTY VLM2_HEADLESS_TEST_PROGRAMS ${exe})
  gtest_discover_tests(${exe} TEST_PREFIX "${prefix}" DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VLM2_BUILD_DIR=${PROJECT_BINARY_DIR};VLM2_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vlm2_test(NAME SOURCES ... [DEPS plain_libs ...])
# A test of edition-independent code, built once.
function(vlm2_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${A_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vlm2_warnings(test_${name})
  vlm2_sanitized_test_files(test_${name})
  vlm2_register_test(test_${name} "${name}.")
endfunction()

# vlm2_game_test(NAME SOURCES ... [EDITION_DEPS game_libs ...] [DEPS plain_libs ...] [EDITIONS e f g])
# A test of game code, built and run once per edition (or for the listed editions).
function(vlm2_game_test name)
  cmake_parse_arguments(A "" "" "SOURCES;EDITION_DEPS;DEPS;EDITIONS" ${ARGN})
  if(NOT A_EDITIONS)
    set(A_EDITIONS ${VLM2_EDITIONS})
  endif()
  foreach(ed ${A_EDITIONS})
    set(exe test_${name}_${ed})
    add_executable(${exe} ${A_SOURCES})
    vlm2_edition_defines(${exe} ${ed})
    foreach(d ${A_EDITION_DEPS})
      target_link_libraries(${exe} PRIVATE ${d}_${ed})
    endforeach()
    target_link_libraries(${exe} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    vlm2_warnings(${exe})
    vlm2_sanitized_test_files(${exe})
    vlm2_register_test(${exe} "${ed}.${name}.")
  endforeach()
endfunction()

# The game code stands on two floors. Each subsystem folder under src/ is
# an object library per edition (vlm2_<folder>_<ed>), its sources every .cpp
# under the folder (less the subfolders it names EXCLUDE, which are
# subsystems of their own), and belongs wholly to one floor:
#   world    the records, rules, season engine, club model, match engine,
#            files and saved games and the newspaper's composition:
#            vlm2_world_<ed>, which includes and links no screen code;
#   screens  the desk and rooms, the toolkit, the match viewer, the front
#            end, the squad, transfer and administration screens:
#            vlm2_screens_<ed>, over the world.
# vlm2-sim and the world's tests link vlm2_world_<ed> alone; the programs
# and the tests of screens link vlm2_game_<ed>, both floors.
# scripts/check-floors (the lint.floors test) keeps the world's includes off
# the screens' folders.
set(VLM2_SUBSYSTEMS editions records season club match news setup video shell squad admin front_end teletext top)

# The season loop's own code (the day, the week, team selection, the match
# results, the valuation, morale and the market) is where a simulated season
# spends nearly all its time, in loops over squads and players that -O3's
# unrolling and vectorising shorten; optimised builds compile these two
# subsystems at -O3, the rest at the build type's level. Their arithmetic is
# integer only and free of undefined behaviour (the sanitizer build runs every
# test), so the level changes no result: the golden seasons and the clang and
# g++ builds of vlm2-sim printing alike check it. Set the list empty
# (-DVLM2_HOT_SUBSYSTEMS=) to build a plain -O2 tree to measure against.
set(VLM2_HOT_SUBSYSTEMS records season club CACHE STRING "Subsystems compiled at -O3 in RelWithDebInfo builds")

# vlm2_subsystem(NAME FLOOR world|screens [EXCLUDE subfolders ...])
function(vlm2_subsystem folder)
  cmake_parse_arguments(A "" "FLOOR" "EXCLUDE" ${ARGN})
  if(NOT A_FLOOR STREQUAL "world" AND NOT A_FLOOR STREQUAL "screens")
    message(FATAL_ERROR "vlm2_subsystem(${folder}): FLOOR world or screens")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${A_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  foreach(ed ${VLM2_EDITIONS})
    add_library(vlm2_${folder}_${ed} OBJECT ${sources})
    target_include_directories(vlm2_${folder}_${ed} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    vlm2_edition_defines(vlm2_${folder}_${ed} ${ed})
    if(TARGET vlm2_platform)
      target_link_libraries(vlm2_${folder}_${ed} PUBLIC vlm2_platform)
    endif()
    vlm2_warnings(vlm2_${folder}_${ed})
    if(folder IN_LIST VLM2_HOT_SUBSYSTEMS)
      target_compile_options(vlm2_${folder}_${ed} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O3>)
    endif()
    set_property(GLOBAL APPEND PROPERTY VLM2_${A_FLOOR}_OBJECTS_${ed} vlm2_${folder}_${ed})
  endforeach()
endfunction()

# One static library a floor and edition from its subsystems' objects:
# vlm2_world_<ed>, vlm2_screens_<ed> over it, and vlm2_game_<ed> for both.
function(vlm2_game_libraries)
  foreach(ed ${VLM2_EDITIONS})
    foreach(floor world screens)
      get_property(objs GLOBAL PROPERTY VLM2_${floor}_OBJECTS_${ed})
      set(obj_files "")
      foreach(o ${objs})
        list(APPEND obj_files $<TARGET_OBJECTS:${o}>)
      endforeach()
      add_library(vlm2_${floor}_${ed} STATIC ${obj_files})
      target_include_directories(vlm2_${floor}_${ed} PUBLIC ${PROJECT_SOURCE_DIR}/src)
      vlm2_edition_defines(vlm2_${floor}_${ed} ${ed})
      if(TARGET vlm2_platform)
        target_link_libraries(vlm2_${floor}_${ed} PUBLIC vlm2_platform)
      endif()
      if(VLM2_SANITIZE)
        target_link_options(vlm2_${floor}_${ed} INTERFACE -fsanitize=address,undefined)
      endif()
    endforeach()
    # The video player is edition-independent, one library for the screens.
    if(TARGET vlm2_video)
      target_link_libraries(vlm2_screens_${ed} PUBLIC vlm2_video)
    endif()
    target_link_libraries(vlm2_screens_${ed} PUBLIC vlm2_world_${ed})
    add_library(vlm2_game_${ed} INTERFACE)
    target_link_libraries(vlm2_game_${ed} INTERFACE vlm2_screens_${ed} vlm2_world_${ed})
  endforeach()
endfunction()

# Whether a test file belongs in edition ed's program: a file named
# *_e_test.cpp, *_f_test.cpp or *_g_test.cpp (or with two letters, as
# *_fg_test.cpp) tests rules only those editions have and is compiled only
# into their programs; every other *_test.cpp into all three.
function(vlm2_test_file_in_edition file ed out)
  get_filename_component(base ${file} NAME)
  if(base MATCHES "_(e|f|g|ef|eg|fg)_test\\.cpp$")
    string(FIND "${CMAKE_MATCH_1}" "${ed}" at)
    if(at EQUAL -1)
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# vlm2_folder_tests(NAME FLOOR world|screens [EDITIONS e f g] [DEPS libs ...])
# Every *_test.cpp of the calling folder in one test program per edition,
# linked against the test support and the world alone (FLOOR world) or both
# floors (FLOOR screens: the screens' tables are registered before the
# first test runs, as the program's start-up registers them); the
# edition-only files (above) only in their editions' programs.
function(vlm2_folder_tests name)
  cmake_parse_arguments(A "" "FLOOR" "EDITIONS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT A_EDITIONS)
    set(A_EDITIONS ${VLM2_EDITIONS})
  endif()
  if(A_FLOOR STREQUAL "world")
    set(game vlm2_world)
    set(extra "")
  elseif(A_FLOOR STREQUAL "screens")
    set(game vlm2_game)
    set(extra ${VLM2_SCREEN_TEST_SOURCES})
  else()
    message(FATAL_ERROR "vlm2_folder_tests(${name}): FLOOR world or screens")
  endif()
  foreach(ed ${A_EDITIONS})
    set(edition_sources "")
    foreach(f ${sources})
      vlm2_test_file_in_edition(${f} ${ed} in)
      if(in)
        list(APPEND edition_sources ${f})
      endif()
    endforeach()
    vlm2_game_test(${name} SOURCES ${edition_sources} ${extra} EDITION_DEPS vlm2_test_support ${game} DEPS ${A_DEPS} EDITIONS ${ed})
  endforeach()
endfunction()

# What every test program of screens compiles in besides its own tests.
set(VLM2_SCREEN_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/screens/screen_tables_registered.cpp)

# vlm2_plain_folder_tests(NAME [DEPS libs ...])
# Every *_test.cpp of the calling folder in one edition-independent test program.
function(vlm2_plain_folder_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  vlm2_test(${name} SOURCES ${sources} DEPS ${A_DEPS})
endfunction()

# vlm2_command_line_cases(TOOL [PROGRAM program] [NO_DISPLAY] CASES case ...)
# A test TOOL.command_line.NAME for each case "NAME|ARG|...|RC|TEXT": it runs
# PROGRAM with the ARGs and passes when the program exits RC and prints TEXT.
# Without PROGRAM each case names its own after NAME ("NAME|PROGRAM|ARG|...").
# NO_DISPLAY runs each with no display to open a window on and a scratch
# game directory of its own.
function(vlm2_command_line_cases tool)
  cmake_parse_arguments(A "NO_DISPLAY" "PROGRAM" "CASES" ${ARGN})
  foreach(case ${A_CASES})
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields name)
    if(DEFINED A_PROGRAM)
      set(program ${A_PROGRAM})
    else()
      list(POP_FRONT fields program)
    endif()
    list(POP_BACK fields text)
    list(POP_BACK fields rc)
    string(REPLACE ";" "|" args "${fields}")
    set(test ${tool}.command_line.${name})
    add_test(NAME ${test}
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${args}" -DRC=${rc} "-DTEXT=${text}"
                     -P ${PROJECT_SOURCE_DIR}/tools/common/command_line_case.cmake)
    set_tests_properties(${test} PROPERTIES LABELS ${tool} TIMEOUT 60)
    if(A_NO_DISPLAY)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "DISPLAY=;WAYLAND_DISPLAY=;VLM2_HOST=;SDL_AUDIODRIVER=dummy;VLM2_DIR=${PROJECT_BINARY_DIR}/scratch/${tool}-${name}")
    endif()
  endforeach()
endfunction()
