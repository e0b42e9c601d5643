# Included by client_tests(login): the login flow's integration test starts the local game server.
add_dependencies(login_tests gameserver)
target_compile_definitions(login_tests PRIVATE GAMESERVER_PATH="$<TARGET_FILE:gameserver>")
# The update's retry boxes through the client's wiring run a loopback HTTP server.
target_link_libraries(login_tests PRIVATE PkgConfig::CPPHTTPLIB)
