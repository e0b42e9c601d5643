# Included by client_tests(resources): the update's tests run a loopback HTTP server.
target_link_libraries(resources_tests PRIVATE PkgConfig::CPPHTTPLIB)
