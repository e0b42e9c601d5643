# Included by client_tests(script): the login sequence runs against the local game server.
add_dependencies(script_tests gameserver)
target_compile_definitions(script_tests PRIVATE GAMESERVER_PATH="$<TARGET_FILE:gameserver>")
