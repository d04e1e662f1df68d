# Include-direction check: fails when a lower layer includes a higher one.
# SPDX-License-Identifier: MIT
#
# Run as a script: cmake -DROOT=<source folder> -P CheckLayers.cmake
#
# Layers, lowest first; a file may include headers of its own layer and of the
# layers below it:
#   common <- framework <- time <- controls <- effects <- kernel <- game <- tools
# tests/, bench/ and fuzz/ sit on top of everything.
# Also checked:
# - a header below an internal/ folder is included only by its own layer, by
#   that layer's tests (tests/<layer>/) and by benchmarks and fuzz targets,
#   which measure and probe the insides;
# - SDL, SDL_mixer and OpenJPEG are included only inside framework/platform/;
# - nothing includes a file of tools/ from outside the tool's own folder.
# kernel/main.cpp is the program's entry point: it makes the game object, so
# it is the one kernel file that may include game/.

cmake_minimum_required(VERSION 3.25)

set(ZADI_LAYERS common framework time controls effects kernel game tools)
set(ZADI_TOP_FOLDERS tests bench fuzz)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source folder>")
endif()

function(zadi_layer_rank layer out)
  list(FIND ZADI_LAYERS "${layer}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(problems "")
set(checked 0)
foreach(folder IN LISTS ZADI_LAYERS ZADI_TOP_FOLDERS)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp"
       "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.c")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    # tests/<layer>/... is judged with the rank of the top, but may also see
    # its own layer's internals.
    string(REGEX MATCH "^[^/]+" ownLayer "${file}")
    set(testedLayer "")
    if(ownLayer IN_LIST ZADI_TOP_FOLDERS)
      set(rank 1000)
      if(ownLayer STREQUAL "tests" AND file MATCHES "^tests/([^/]+)/")
        set(testedLayer "${CMAKE_MATCH_1}")
      endif()
    else()
      zadi_layer_rank("${ownLayer}" rank)
    endif()
    if(file STREQUAL "kernel/main.cpp")
      zadi_layer_rank(game rank)
    endif()

    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" unused "${line}")
      set(target "${CMAKE_MATCH_1}")

      if(target MATCHES "^(SDL|SDL2/|openjpeg)" AND NOT file MATCHES "^framework/platform/")
        list(APPEND problems "${file}: includes <${target}>; only framework/platform/ talks to SDL and OpenJPEG")
        continue()
      endif()

      string(REGEX MATCH "^[^/]+" targetLayer "${target}")
      if(NOT target MATCHES "/" OR NOT targetLayer IN_LIST ZADI_LAYERS)
        continue() # the same folder, the system, or a third-party library
      endif()
      zadi_layer_rank("${targetLayer}" targetRank)
      if(targetRank GREATER rank)
        list(APPEND problems "${file}: includes \"${target}\" from the higher layer ${targetLayer}/")
      endif()
      if(target MATCHES "/internal/" AND NOT targetLayer STREQUAL ownLayer
         AND NOT targetLayer STREQUAL testedLayer AND NOT ownLayer MATCHES "^(bench|fuzz)$")
        list(APPEND problems "${file}: includes \"${target}\", an internal header of ${targetLayer}/")
      endif()
      if(targetLayer STREQUAL "tools" AND target MATCHES "^tools/([^/]+)/")
        set(tool "${CMAKE_MATCH_1}")
        if(NOT file MATCHES "^tools/${tool}/" AND NOT file MATCHES "^tests/")
          list(APPEND problems "${file}: includes \"${target}\" from the program tools/${tool}/")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH problems count)
if(count GREATER 0)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "layering: ${count} include(s) break the layer order:\n  ${text}")
endif()
message(STATUS "layering: ${checked} files checked, every include goes down or sideways")
