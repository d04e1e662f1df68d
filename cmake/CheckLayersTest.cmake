# Proves the include-direction check catches what it is for, on small made-up trees.
# SPDX-License-Identifier: MIT
#
# Run as a script: cmake -DWORK=<scratch folder> -P CheckLayersTest.cmake
# Each case is one file with one include line, the verdict the check must give
# and, for a refusal, a piece of its message.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED WORK)
  message(FATAL_ERROR "CheckLayersTest.cmake needs -DWORK=<scratch folder>")
endif()

# file | include line | pass or fail | expected words of the message
set(cases
  "framework/app/a.cpp|#include \"game/catalogue.h\"|fail|higher layer game/"
  "common/a.h|#include \"framework/graphics/image.h\"|fail|higher layer framework/"
  "time/a.cpp|  #  include \"effects/effect.h\"|fail|higher layer effects/"
  "controls/a.cpp|#include \"kernel/kernel.h\"|fail|higher layer kernel/"
  "game/a.cpp|#include \"tools/assetgen/canvas.h\"|fail|higher layer tools/"
  "game/a.cpp|#include \"framework/graphics/internal/blit.h\"|fail|internal header of framework/"
  "tests/game/a_test.cpp|#include \"framework/graphics/internal/blit.h\"|fail|internal header of framework/"
  "kernel/kernel.cpp|#include <SDL.h>|fail|only framework/platform/"
  "framework/sound/a.cpp|#include <SDL_mixer.h>|fail|only framework/platform/"
  "tools/zadi-tool/a.cpp|#include \"tools/assetgen/canvas.h\"|fail|the program tools/assetgen/"
  "game/a.cpp|#include \"kernel/game_interface.h\"|pass|"
  "framework/graphics/a.cpp|#include \"framework/graphics/internal/blit.h\"|pass|"
  "tests/framework/a_test.cpp|#include \"framework/graphics/internal/blit.h\"|pass|"
  "framework/platform/a.cpp|#include <SDL.h>|pass|"
  "kernel/main.cpp|#include \"game/placeholder_game.h\"|pass|"
  "bench/bench_a.cpp|#include \"game/catalogue.h\"|pass|"
  "bench/bench_a.cpp|#include \"framework/app/internal/dd_interface.h\"|pass|"
  "common/a.cpp|#include <vector>|pass|"
)

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 verdict)
  list(LENGTH fields fieldCount)
  set(words "")
  if(fieldCount GREATER 3)
    list(GET fields 3 words)
  endif()

  set(tree "${WORK}/case-${index}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "// fixture\n${line}\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DROOT=${tree} -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(verdict STREQUAL "pass" AND NOT result EQUAL 0)
    list(APPEND failures "${file} with ${line}: refused, should pass:\n${output}")
  elseif(verdict STREQUAL "fail" AND result EQUAL 0)
    list(APPEND failures "${file} with ${line}: passed, should be refused")
  elseif(verdict STREQUAL "fail")
    string(REGEX REPLACE "[ \n]+" " " flatOutput "${output}")
    string(FIND "${flatOutput}" "${words}" at)
    if(at EQUAL -1)
      list(APPEND failures "${file} with ${line}: refused without \"${words}\":\n${output}")
    endif()
  endif()
  file(REMOVE_RECURSE "${tree}")
  math(EXPR index "${index} + 1")
endforeach()

list(LENGTH failures count)
if(count GREATER 0)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${count} layering case(s) went wrong:\n${text}")
endif()
message(STATUS "layering check: ${index} cases judged as expected")
