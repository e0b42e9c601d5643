#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

// A last-in-first-out pool of shared elements, made with their default constructor. An element
// given back while it is already in the pool is refused (logged): one element is never handed to
// two holders.
template <class T>
class StackPool {
  public:
    using Action = std::function<void(T&)>;
    explicit StackPool(Action onGet = {}, Action onRelease = {})
        : onGet_(std::move(onGet)), onRelease_(std::move(onRelease)) {}

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (stack_.empty()) {
            element = std::make_shared<T>();
            ++created_;
        } else {
            element = std::move(stack_.back());
            stack_.pop_back();
            inPool_.erase(element.get());
        }
        if (onGet_) onGet_(*element);
        return element;
    }

    // False (logged) for none or an element already in the pool.
    bool Release(const std::shared_ptr<T>& element) {
        if (!element) return false;
        if (inPool_.count(element.get())) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return false;
        }
        if (onRelease_) onRelease_(*element);
        inPool_.insert(element.get());
        stack_.push_back(element);
        return true;
    }

    int32_t CreatedCount() const { return created_; }
    int32_t InactiveCount() const { return static_cast<int32_t>(stack_.size()); }
    int32_t ActiveCount() const { return CreatedCount() - InactiveCount(); }

  private:
    std::vector<std::shared_ptr<T>> stack_;
    std::unordered_set<const T*> inPool_;
    Action onGet_;
    Action onRelease_;
    int32_t created_ = 0;
};

// A class-wide pool of reusable lists; a list comes back emptied.
template <class E>
class SharedListPool {
  public:
    static std::shared_ptr<std::vector<E>> Get() { return Pool().Get(); }
    static bool Release(const std::shared_ptr<std::vector<E>>& list) { return Pool().Release(list); }

  private:
    static StackPool<std::vector<E>>& Pool() {
        static StackPool<std::vector<E>> pool({}, [](std::vector<E>& list) { list.clear(); });
        return pool;
    }
};
