/*
 * Registers the components that classes offered under the name "tween".
 */
#include "tween/TweenComponents.h"

#include "shell/ClassOffer.h"

void RegisterTweenComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("tween", registry);
}
