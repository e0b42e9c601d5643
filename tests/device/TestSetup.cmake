# Included by client_tests(device). A live-server case that cannot start its server (here OpenSSH:
# no ssh-keygen on the PATH) ends its run with 77, the status CTest shows as skipped; with CI=true,
# where the set-up installs the servers, it fails instead.
add_test(NAME device.a_live_server_skip_is_no_pass
         COMMAND sh -c "filter=--gtest_filter=FTPToolLiveServerTest.AWrongHostKeyFailsTheConnection
                        env -u CI PATH=/nonexistent \"$0\" $filter; skipped=$?
                        env CI=true PATH=/nonexistent \"$0\" $filter; failed=$?
                        echo \"statuses $skipped $failed\"" $<TARGET_FILE:device_tests>)
set_tests_properties(device.a_live_server_skip_is_no_pass PROPERTIES PASS_REGULAR_EXPRESSION "statuses 77 1")
