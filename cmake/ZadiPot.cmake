# Extracts the texts the player reads into a gettext template and, with
# MERGE, brings every language's file up to date with it.
# SPDX-License-Identifier: MIT
#
#   cmake -DXGETTEXT=... -DSOURCE_DIR=... -DPOT=out.pot [-DMSGMERGE=... -DLANGUAGES=de,fr]
#         -P ZadiPot.cmake
# The sources are every .cpp and .h of the layers that show text, and of the
# asset generator, which draws words into pictures, sorted, so the same code
# gives the same template.
set(sources "")
foreach(layer IN ITEMS framework kernel controls game tools/assetgen)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.cpp"
       "${SOURCE_DIR}/${layer}/*.h")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
execute_process(
  COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrUtf8
          --keyword=TrMark --keyword=TrSource --keyword=Word --keyword=GetString:2 --add-comments=TRANSLATORS:
          --package-name=saltmere-zadi --msgid-bugs-address=games@jollyvane.com
          --copyright-holder=Jollyvane -o "${POT}" ${sources}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
if(MSGMERGE)
  string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
  foreach(language IN LISTS LANGUAGES)
    execute_process(
      COMMAND "${MSGMERGE}" --quiet --update --backup=none --no-fuzzy-matching
              "${SOURCE_DIR}/po/${language}.po" "${POT}"
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "msgmerge failed for ${language}")
    endif()
  endforeach()
endif()
