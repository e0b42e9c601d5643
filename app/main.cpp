#include <cstdlib>

#include "app/ClientProgram.h"

int main(int argc, char** argv) {
    // Local time from the system's zone file, named before any thread starts: without TZ, every
    // local-time conversion (one per entry of every archive opened) looks at the zone file again.
    if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
    return client::RunClient(argc, argv);
}
