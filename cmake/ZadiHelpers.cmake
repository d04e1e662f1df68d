# Build helpers shared by every layer.
# SPDX-License-Identifier: MIT

function(zadi_apply_warnings_and_sanitizers)
  add_compile_options(-Wall -Wextra)
  if(SANITIZE)
    add_compile_options(-fsanitize=${SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SANITIZE})
    if(SANITIZE MATCHES "undefined")
      add_compile_options(-fno-sanitize-recover=undefined)
    endif()
  endif()
  if(ZADI_FUZZ)
    # Coverage feedback for libFuzzer on every library the targets link.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A layer is one folder and one library. Every .cpp below the folder is part of
# it, so adding a file needs no CMake edit; a layer without sources yet is an
# interface library so that others can already link it. DEPS are what the
# layer's public headers build on, so the layers above see them too;
# PRIVATE_DEPS are linked in but their headers stay hidden from those layers.
#   zadi_add_layer(NAME DIR [EXCLUDE regex] [DEPS target...] [PRIVATE_DEPS target...])
function(zadi_add_layer name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The test programs whose code runs on more than one thread: the clock thread,
# the main loop and everything the clock drives. The thread checker build
# (.ci/run) builds and runs exactly these; a name not built yet costs nothing.
set(ZADI_THREADED_TEST_SUITES
  common_tests framework_tests time_tests controls_tests effects_tests kernel_tests game_tests)

# Every test program joins the target zadi_tests; threaded ones also join
# zadi_threaded_tests and their cases carry the ctest label "threaded" (the
# others "unit"). A sanitizer build then needs to build only those targets.
function(zadi_register_test_program target)
  if(NOT TARGET zadi_tests)
    add_custom_target(zadi_tests)
    add_custom_target(zadi_threaded_tests)
  endif()
  add_dependencies(zadi_tests ${target})
  if(target IN_LIST ZADI_THREADED_TEST_SUITES)
    add_dependencies(zadi_threaded_tests ${target})
  endif()
endfunction()

# One test executable per layer: every .cpp in tests/<layer>/. The shared
# main (tests/test_main.cpp) sets the environment the tests rely on, so a test
# binary behaves the same whether ctest, a debugger or a shell starts it.
function(zadi_add_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zadi_test_main GTest::gtest GTest::gmock)
  # Fixtures are found from the source folder itself, not from __FILE__, which
  # a compiler cache may rewrite to a path relative to the build folder.
  target_compile_definitions(${name} PRIVATE ZADI_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
  # One label only: the discovered cases receive the properties as a flat list.
  set(label unit)
  if(name IN_LIST ZADI_THREADED_TEST_SUITES)
    set(label threaded)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300 LABELS ${label})
  zadi_register_test_program(${name})
endfunction()
