# Turns HanCharTables.txt into the C++ source of the ideograph tables of Quorin::Dict.
# Run as: cmake -DINPUT=... -DTEMPLATE=... -DOUTPUT=... -P GenerateDictTables.cmake
file(READ "${INPUT}" text)
string(REGEX REPLACE "#[^\n]*\n" "" text "${text}")

set(row "([0-9A-F][0-9A-F][0-9A-F][0-9A-F]) ([0-9A-F][0-9A-F][0-9A-F][0-9A-F]) ([0-9A-F][0-9A-F][0-9A-F][0-9A-F]) ([A-Z])\n")
string(REGEX REPLACE "${row}" "" rest "${text}")
string(STRIP "${rest}" rest)
if(NOT rest STREQUAL "")
  string(SUBSTRING "${rest}" 0 80 sample)
  message(FATAL_ERROR "${INPUT}: a line does not have the form 'CODE SIMP TRAD L': ${sample}")
endif()

string(REGEX REPLACE "${row}" "0x\\1,\n" HAN_CODES "${text}")
string(REGEX REPLACE "${row}" "0x\\2,\n" HAN_SIMPLIFIED "${text}")
string(REGEX REPLACE "${row}" "0x\\3,\n" HAN_TRADITIONAL "${text}")
string(REGEX REPLACE "${row}" "u'\\4',\n" HAN_FIRST_PINYIN "${text}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
