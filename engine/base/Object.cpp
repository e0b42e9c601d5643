#include "engine/base/Object.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {
std::atomic<int32_t> g_nextId{1};
}

Object::Object() : id_(g_nextId.fetch_add(1)), life_(std::make_shared<ObjectLife>()) {
    // 2^31 objects in one run would wrap; ids must never be reused, so stop instead.
    if (id_ == std::numeric_limits<int32_t>::max()) std::abort();
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace engine
