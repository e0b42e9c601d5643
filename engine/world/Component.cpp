/*
 * Implements the part of a component that leans on its owner, its registered type and the current
 * runtime. Enabling is handed to Lifecycle, while routines and delayed calls are kept by the
 * runtime with this component passed along as their owner. Calls given by method name are first
 * turned into functions through the registered type, then take the same path as calls given a
 * function.
 */
#include "engine/world/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::GetName() const {
    // Static because the name is returned by reference and must outlive the call when there is no
    // owner.
    static const std::string none;
    return owner_ ? owner_->GetName() : none;
}

void Component::SetName(std::string name) {
    if (owner_) owner_->SetName(std::move(name));
}

std::string Component::TypeName() const {
    if (type_) return type_->name;
    int status = 0;
    // typeid on *this yields the concrete class, not Component. The demangled buffer is allocated
    // with malloc, hence the free below, which accepts null if demangling failed.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

int Component::ExecutionOrder() const {
    return type_ ? type_->executionOrder : 0;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    Lifecycle::SetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The destroyed test comes first, so the owner is not touched for a destroyed component.
    if (IsDestroyed() || !owner_->ActiveInHierarchy()) {
        Log::Error("[" + GetName() + "] a routine cannot be started on an inactive or destroyed object");
        return {};
    }
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    Runtime::Current().Routines().Stop(routine);
}
void Component::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(*this);
}

void Component::CallLater(const std::string& name, std::function<void()> fn, float delay) {
    Runtime::Current().ScheduleCall(*this, name, std::move(fn), delay, 0, false);
}

void Component::CallRepeating(const std::string& name, std::function<void()> fn, float delay,
                              float interval) {
    Runtime::Current().ScheduleCall(*this, name, std::move(fn), delay, interval, true);
}

namespace {
std::function<void()> NamedMethod(Component& c, const std::string& method) {
    const auto* fn = c.Type() ? c.Type()->FindMethod(method) : nullptr;
    if (!fn) {
        Log::Error("[" + c.GetName() + "] no method named " + method + " on " + c.TypeName());
        return {};
    }
    // The pending call holds a handle instead of a raw pointer: if the component is gone when the
    // call fires, nothing runs.
    Handle<Component> self(&c);
    auto call = *fn;
    return [self, call] {
        if (Component* target = self.Get()) call(*target);
    };
}
}  // namespace

void Component::CallLater(const std::string& method, float delay) {
    // The std::function argument selects the three-parameter overload, so this does not recurse.
    // The method's name doubles as the call's name, the one to pass to CancelCalls or IsCalling.
    // An unknown method gives an empty function and schedules nothing.
    if (auto fn = NamedMethod(*this, method)) CallLater(method, std::move(fn), delay);
}

void Component::CallRepeating(const std::string& method, float delay, float interval) {
    if (auto fn = NamedMethod(*this, method)) CallRepeating(method, std::move(fn), delay, interval);
}

void Component::CancelCalls(const std::string& name) {
    Runtime::Current().CancelCalls(*this, &name);
}
void Component::CancelCalls() {
    Runtime::Current().CancelCalls(*this, nullptr);
}
bool Component::IsCalling(const std::string& name) const {
    return Runtime::Current().IsCalling(*this, &name);
}
bool Component::IsCalling() const {
    return Runtime::Current().IsCalling(*this, nullptr);
}

}  // namespace engine
