#include "app/ClientProgram.h"

#include <cstdio>

namespace client {
int RunClient(int, char**) {
    std::puts("gameclient");
    return 0;
}
}  // namespace client
