# Checks of the Hindi and Tamil text pipeline through the programs themselves (included by
# tests/CMakeLists.txt).

# The committed fonts and replacement tables are what scripts/make_indic_fonts.py makes from the
# word lists, the Debian fonts and HarfBuzz: it builds them afresh and compares (about a second).
find_program(TW_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TW_DEBIAN_PYTHON)
  add_test(NAME indic_fonts_up_to_date
           COMMAND ${TW_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make_indic_fonts.py --check)
endif()

if(TARGET tumbleway-tool)
  # Every word-list label drawn through the game's pipeline is the same, glyph for glyph and pixel
  # for pixel, as HarfBuzz draws the original text in the Debian font.
  if(TW_DESKTOP)
    foreach(lang hi ta)
      add_test(NAME text_compare_${lang}
               COMMAND tumbleway-tool text compare --lang ${lang} --out ${CMAKE_CURRENT_BINARY_DIR}/text-compare)
      set_tests_properties(text_compare_${lang} PROPERTIES ENVIRONMENT "TW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
    endforeach()
  endif()

  # `text shape` with given tables: name, language, table (empty: the game's), text, printed code points.
  set(tables ${CMAKE_CURRENT_SOURCE_DIR}/localization/tables)
  set(shape_cases
      "empty_table|hi|${tables}/empty.json|खेलो|0916 0947 0932 094B"
      "second_rule_rewrites_the_first|hi|${tables}/cascade.json|किताब|E1E2 0924 093E 092C"
      "append_before_capital_a|hi|${tables}/append_before.json|कि कि|0041 006B 0020 0041 006B"
      "plain_substitution_ignores_flags|hi|${tables}/plain_ignores_flags.json|क्षमा|E0A1 092E 093E"
      "tamil_name_or_code|ta|${tables}/tamil.json|கொடு|0BC6 0B95 0BBE E82C"
      "code_above_ffff|hi|${tables}/beyond_ffff.json|*|1F31F"
      "bad_rules_dropped|hi|${tables}/faults.json|कखग|0915 004B 0047"
      "game_table_hindi|hi||खि|E1E7 0916"
      "game_table_tamil|ta||செ|0BC6 0B9A")
  foreach(case ${shape_cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 lang)
    list(GET fields 2 table)
    list(GET fields 3 text)
    list(GET fields 4 expected)
    set(args text shape --lang ${lang})
    if(table)
      list(APPEND args --table ${table})
    endif()
    add_test(NAME text_shape_${name} COMMAND tumbleway-tool ${args} "${text}")
    set_tests_properties(text_shape_${name} PROPERTIES
                         ENVIRONMENT "TW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content"
                         PASS_REGULAR_EXPRESSION "(^|\n)${expected}\n")
  endforeach()
  add_test(NAME text_shape_unknown_language COMMAND tumbleway-tool text shape --lang xx abc)
  set_tests_properties(text_shape_unknown_language PROPERTIES WILL_FAIL TRUE)
endif()
