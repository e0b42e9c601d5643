#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

// Identifies a listener added by code, for removal. Listeners built from script functions carry
// the function's identity so that the same function compares equal.
struct ListenerKey {
    const void* target = nullptr;
    uintptr_t tag = 0;
    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

// An ordered listener list of a control. Stored listeners come from templates (a target object, a
// method name and an optional constant argument) and are skipped while their target is dead;
// listeners added by code are managed with Add, Remove and RemoveAllListeners, which leaves the
// stored ones. Invoke runs the stored listeners, then the code listeners in the order added, over
// a snapshot taken at the call, so changes made during an invoke count from the next one.
template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    struct Stored {
        Handle<Object> target;
        std::string method;
        std::function<void(Object&, Args...)> call;
        // The constant argument as its template text ("" for none), or the object it names.
        std::string argument;
        Handle<Object> argumentTarget;
    };

    // Returns a key for Remove; a key given explicitly lets callers remove by identity.
    ListenerKey Add(Fn fn, ListenerKey key = {}) {
        if (key == ListenerKey{}) key = ListenerKey{this, nextTag_++};
        code_.push_back({key, std::make_shared<Fn>(std::move(fn))});
        return key;
    }
    // Removes the last listener added with that key.
    bool Remove(const ListenerKey& key) {
        for (auto it = code_.rbegin(); it != code_.rend(); ++it)
            if (it->key == key) {
                code_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { code_.clear(); }
    size_t ListenerCount() const { return code_.size(); }

    void AddStored(Stored s) { stored_.push_back(std::move(s)); }
    void ClearStored() { stored_.clear(); }
    const std::vector<Stored>& StoredListeners() const { return stored_; }

    // A listener that throws ends the invoke; the exception goes to the caller's boundary.
    void Invoke(Args... args) const {
        auto stored = stored_;
        auto code = code_;
        for (auto& s : stored)
            if (Object* target = s.target.Get(); target && s.call) s.call(*target, args...);
        for (auto& c : code)
            (*c.fn)(args...);
    }

  private:
    struct Code {
        ListenerKey key;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Stored> stored_;
    std::vector<Code> code_;
    uintptr_t nextTag_ = 1;
};

// A multicast callback: targets called in the order added; -= removes the last equal target.
template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    using Fn = std::function<R(Args...)>;

    void Add(Fn fn, ListenerKey key) { targets_.push_back({key, std::move(fn)}); }
    bool Remove(const ListenerKey& key) {
        for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
            if (it->key == key) {
                targets_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void Clear() { targets_.clear(); }
    bool Empty() const { return targets_.empty(); }
    size_t Count() const { return targets_.size(); }
    explicit operator bool() const { return !targets_.empty(); }

    // Calls every target over a snapshot; the last target's result is returned.
    R operator()(Args... args) const {
        auto snapshot = targets_;
        if constexpr (std::is_void_v<R>) {
            for (auto& t : snapshot)
                t.fn(args...);
        } else {
            R result{};
            for (auto& t : snapshot)
                result = t.fn(args...);
            return result;
        }
    }

  private:
    struct Target {
        ListenerKey key;
        Fn fn;
    };
    std::vector<Target> targets_;
};

}  // namespace engine
