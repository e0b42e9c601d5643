/*
 * Holds one shared configuration source for the whole process; the getter lends a plain pointer
 * without passing on ownership.
 */
#include "config/BuiltinResources.h"

namespace {
std::shared_ptr<IConfigSource>& Current() {
    static std::shared_ptr<IConfigSource> resources;
    return resources;
}
}  // namespace

IConfigSource* GetBuiltinResources() {
    return Current().get();
}
void SetBuiltinResources(std::shared_ptr<IConfigSource> resources) {
    Current() = std::move(resources);
}
