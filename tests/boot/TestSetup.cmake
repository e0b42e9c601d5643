# Included by client_tests(boot): the libraries the build makes, lowest first (boot/CMakeLists.txt),
# which boot's list of library faces must match.
list(JOIN CLIENT_BUILT_LIBRARIES " " built_libraries)
target_compile_definitions(boot_tests PRIVATE CLIENT_BUILT_LIBRARIES="${built_libraries}")
