#include "app/ClientProgram.h"

int main(int argc, char** argv) {
    return client::RunClient(argc, argv);
}
