/*
 * Passes the registry to every component offer made under the name "demo".
 */
#include "demo/DemoComponents.h"

#include "shell/ClassOffer.h"

void RegisterDemoComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("demo", registry);
}
