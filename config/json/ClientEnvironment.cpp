/*
 * Keeps one shared environment in a function-local static, empty until set; the getter lends its
 * pointer without passing on ownership.
 */
#include "config/json/ClientEnvironment.h"

namespace {
std::shared_ptr<IClientEnvironment>& Current() {
    static std::shared_ptr<IClientEnvironment> environment;
    return environment;
}
}  // namespace

IClientEnvironment* GetClientEnvironment() {
    return Current().get();
}
void SetClientEnvironment(std::shared_ptr<IClientEnvironment> environment) {
    Current() = std::move(environment);
}
