# Included by client_tests(boot): the libraries the build makes, lowest first, which boot's list of
# library faces must match.
set(built_libraries "")
foreach(lib IN LISTS CLIENT_LIBRARIES)
  if(TARGET ${lib})
    list(APPEND built_libraries ${lib})
  endif()
endforeach()
list(JOIN built_libraries " " built_libraries)
target_compile_definitions(boot_tests PRIVATE CLIENT_BUILT_LIBRARIES="${built_libraries}")
