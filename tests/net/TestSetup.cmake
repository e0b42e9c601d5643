# Included by client_tests(net): the integration tests start the local game server.
add_dependencies(net_tests gameserver)
target_compile_definitions(net_tests PRIVATE GAMESERVER_PATH="$<TARGET_FILE:gameserver>")
# The downloader's tests run a loopback HTTP server.
target_link_libraries(net_tests PRIVATE PkgConfig::CPPHTTPLIB)
