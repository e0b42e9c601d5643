/*
 * Turns a stored listener, given as a method name and a JSON argument, into a callable that takes
 * its object at call time. The pairing is checked once, while building, and a mismatch throws
 * std::invalid_argument. With a null target only the argument's kind can be checked, so the
 * callable tests the object's type again and does nothing when it does not fit.
 */
#include "engine/world/StoredListeners.h"

#include "engine/world/SceneObject.h"

namespace engine {

std::function<void(Object&)> StoredCall(Object* target, const std::string& method, const nlohmann::json& arg,
                                        Handle<Object> argTarget) {
    // Testing the type first matters, as get<bool> throws on any other JSON value.
    const bool flag = arg.is_boolean() && arg.get<bool>();
    if (method == "SetActive" || method == "SetEnabled") {
        if (!arg.is_boolean()) throw std::invalid_argument(method + " takes true or false");
        if (target && method == "SetActive" && !dynamic_cast<SceneObject*>(target))
            throw std::invalid_argument("SetActive is a method of an object");
        if (target && method == "SetEnabled" && !dynamic_cast<Component*>(target))
            throw std::invalid_argument("SetEnabled is a method of a component");
        return [method, flag](Object& o) {
            if (auto* so = dynamic_cast<SceneObject*>(&o))
                so->SetActive(flag);
            else if (auto* c = dynamic_cast<Component*>(&o))
                c->SetEnabled(flag);
        };
    }
    if (!arg.is_null() && !arg.is_string() && !arg.is_object())
        throw std::invalid_argument("the argument of " + method + " must be a text or {\"$ref\": id}");
    if (auto* c = dynamic_cast<Component*>(target)) {
        const ComponentType* type = c->Type();
        // The argument's kind selects the method table: null, text or object. A method registered
        // only without arguments is therefore rejected when the stored argument is "hi".
        const bool found = type && (arg.is_null()     ? type->FindMethod(method) != nullptr
                                    : arg.is_string() ? type->FindStringMethod(method) != nullptr
                                                      : type->FindObjectMethod(method) != nullptr);
        if (!found)
            throw std::invalid_argument(c->TypeName() + " has no method " + method + " of that argument");
    } else if (target) {
        throw std::invalid_argument(method + " is not a method of an object");
    }
    const std::string text = arg.is_string() ? arg.get<std::string>() : std::string();
    const int kind = arg.is_null() ? 0 : arg.is_string() ? 1 : 2;
    // The method is looked up by name on each call, so one callable can serve components of
    // different types. The object argument is kept as a handle and resolved only when the call
    // happens.
    return [method, text, kind, argTarget](Object& o) {
        auto* c = dynamic_cast<Component*>(&o);
        const ComponentType* type = c ? c->Type() : nullptr;
        if (!type) return;
        if (kind == 0) {
            if (auto* fn = type->FindMethod(method)) (*fn)(*c);
        } else if (kind == 1) {
            if (auto* fn = type->FindStringMethod(method)) (*fn)(*c, text);
        } else if (auto* fn = type->FindObjectMethod(method)) {
            (*fn)(*c, argTarget.Get());
        }
    };
}

}  // namespace engine
