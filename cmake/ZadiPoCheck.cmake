# The translations are complete and sound: the template holds exactly the
# texts the code shows, and every language translates each of them.
# SPDX-License-Identifier: MIT
#
#   cmake -DXGETTEXT=... -DMSGCMP=... -DMSGFMT=... -DSOURCE_DIR=... -DWORK=...
#         -DLANGUAGES=de,fr -P ZadiPoCheck.cmake
# Fails naming the first file out of step; `cmake --build build --target
# update-pot` brings the template and the languages' files up to date.
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
file(MAKE_DIRECTORY "${WORK}")
set(fresh "${WORK}/fresh.pot")
set(pot "${SOURCE_DIR}/po/saltmere-zadi.pot")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DXGETTEXT=${XGETTEXT} -DSOURCE_DIR=${SOURCE_DIR} -DPOT=${fresh}
          -P "${CMAKE_CURRENT_LIST_DIR}/ZadiPot.cmake"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the source texts could not be extracted")
endif()

# msgcmp DEF REF: every text of REF is in DEF.
function(expect_covers def ref what)
  execute_process(COMMAND "${MSGCMP}" ${ARGN} "${def}" "${ref}" RESULT_VARIABLE result
                  ERROR_VARIABLE details)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${what}\n${details}")
  endif()
endfunction()

expect_covers("${pot}" "${fresh}" "po/saltmere-zadi.pot lacks texts the code shows" --use-untranslated)
expect_covers("${fresh}" "${pot}" "po/saltmere-zadi.pot holds texts the code no longer shows"
              --use-untranslated)
foreach(language IN LISTS LANGUAGES)
  set(po "${SOURCE_DIR}/po/${language}.po")
  execute_process(COMMAND "${MSGFMT}" --check -o /dev/null "${po}" RESULT_VARIABLE result
                  ERROR_VARIABLE details)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "po/${language}.po does not pass msgfmt --check\n${details}")
  endif()
  # Untranslated and fuzzy texts both count as missing.
  expect_covers("${po}" "${fresh}" "po/${language}.po does not translate every text")
endforeach()
