#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/ComponentRegistry.h"

namespace engine {

// What a stored listener does to its target, looked up when it runs (a registration made again
// replaces the methods): the object's SetActive with a flag, a component's SetEnabled with a flag,
// or a method the component's type registers, with no argument, a text or an object. Read with a
// target, a listener whose method the target lacks is refused (std::invalid_argument).
std::function<void(Object&)> StoredCall(Object* target, const std::string& method, const nlohmann::json& arg,
                                        Handle<Object> argTarget);

// A control's event with its stored listeners: [{"target": {"$ref": id}, "method": name,
// "argument": value}], the argument optional. Stored listeners run before those code adds and
// stay when code removes its own.
template <class T, class... A>
ComponentField StoredListenersField(std::string name, Event<A...> T::*member) {
    return {
        std::move(name),
        [member](Component& c, const nlohmann::json& j) {
            if (!j.is_array()) throw std::invalid_argument("an array of listeners was expected");
            std::vector<typename Event<A...>::Stored> listeners;
            for (const auto& e : j) {
                if (!e.is_object() || !e.contains("target") || !e.contains("method") ||
                    !e["method"].is_string())
                    throw std::invalid_argument(
                        "a listener is {\"target\": {\"$ref\": id}, \"method\": name, \"argument\": value}");
                typename Event<A...>::Stored s;
                s.method = e["method"].get<std::string>();
                Object* target = e["target"].is_null() ? nullptr : ReferenceScope::ResolveRef(e["target"]);
                s.target.Reset(target);
                const nlohmann::json arg = e.contains("argument") ? e["argument"] : nlohmann::json();
                if (arg.is_object())
                    s.argumentTarget.Reset(ReferenceScope::ResolveRef(arg));
                else if (!arg.is_null())
                    s.argument = arg.dump();
                auto call = StoredCall(target, s.method, arg, s.argumentTarget);
                s.call = [call](Object& o, A...) { call(o); };
                listeners.push_back(std::move(s));
            }
            auto& event = static_cast<T&>(c).*member;
            event.ClearStored();
            for (auto& s : listeners)
                event.AddStored(std::move(s));
        },
        [member](const Component& c) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& s : (static_cast<const T&>(c).*member).StoredListeners()) {
                nlohmann::json e{{"target", ReferenceScope::RefTo(s.target.Get())}, {"method", s.method}};
                if (s.argumentTarget)
                    e["argument"] = ReferenceScope::RefTo(s.argumentTarget.Get());
                else if (!s.argument.empty())
                    e["argument"] = nlohmann::json::parse(s.argument);
                out.push_back(std::move(e));
            }
            return out;
        },
        {},
        {}};
}

}  // namespace engine
