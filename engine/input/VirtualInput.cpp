/*
 * Keeps a process-wide table from axis name to weakly held axis objects and answers reads from it.
 * Controls register an object and then write its value directly, so a read sees the latest value
 * without another call. The table has no lock of its own, so calls must come from one thread at a
 * time.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
std::map<std::string, std::vector<std::weak_ptr<VirtualAxis>>, std::less<>>& Axes() {
    // Built on the first call, so registration works even from static initialisers; std::less<>
    // lets a string_view be looked up without making a string.
    static std::map<std::string, std::vector<std::weak_ptr<VirtualAxis>>, std::less<>> axes;
    return axes;
}
}  // namespace

void VirtualInput::Register(const std::shared_ptr<VirtualAxis>& axis) {
    if (axis) Axes()[axis->Name()].push_back(axis);
}

void VirtualInput::Unregister(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis) return;
    auto it = Axes().find(axis->Name());
    if (it != Axes().end()) {
        auto& list = it->second;
        // An expired entry locks to null and so cannot match the axis, which is not null here.
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock() == axis; });
        if (at != list.end()) {
            list.erase(at);
            return;
        }
    }
    Log::Error("[VirtualInput] the axis " + axis->Name() + " is not registered");
}

bool VirtualInput::IsRegistered(std::string_view name) {
    auto it = Axes().find(name);
    return it != Axes().end() &&
           std::any_of(it->second.begin(), it->second.end(), [](const auto& w) { return !w.expired(); });
}

float VirtualInput::GetAxis(std::string_view name) {
    if (InputSystem* input = InputSystem::CurrentOrNull())
        if (const float own = input->GetAxis(name); own != 0.0f) return own;
    auto it = Axes().find(name);
    if (it == Axes().end()) return 0.0f;
    for (const auto& w : it->second)
        if (auto axis = w.lock(); axis && std::fabs(axis->value) > 1e-6f) return axis->value;
    return 0.0f;
}

void VirtualInput::Reset() {
    Axes().clear();
}

}  // namespace engine
