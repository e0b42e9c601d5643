# Included by client_tests(resources): the bundle download and update tests run a loopback HTTP server.
target_link_libraries(resources_tests PRIVATE PkgConfig::CPPHTTPLIB)
