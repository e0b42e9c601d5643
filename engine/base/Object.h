#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

using InstanceId = int32_t;

// Shared between an object and the handles that point at it; cleared when the object dies.
struct ObjectLife {
    class Object* object = nullptr;
};

// Base of everything the layer owns and scripts can hold: scene objects, components, assets.
// Every object has an instance id unique for the run and never reused. Objects are owned by the
// layer (scene objects by the runtime, components by their scene object, assets by their bundle);
// everything else refers to them through Handle<T>, which reads as none once the object is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    virtual const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // True from the moment a destroy took effect (the object may still be in memory during its
    // destroy hooks); handles read as none from then on.
    bool IsDestroyed() const { return life_->object == nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

  protected:
    // Called by the owner when the object dies, before its memory goes.
    void MarkDestroyed() { life_->object = nullptr; }
    std::string name_;

  private:
    InstanceId id_;
    std::shared_ptr<ObjectLife> life_;
};

// A weak reference to an engine object. It reads as none (false, nullptr, == nullptr) once the
// target is destroyed; nothing ever dangles.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (target && !static_cast<const Object*>(target)->IsDestroyed()) {
            ptr_ = target;
            life_ = static_cast<const Object*>(target)->Life();
        } else {
            ptr_ = nullptr;
            life_.reset();
        }
    }

    T* Get() const {
        auto life = life_.lock();
        return life && life->object ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

}  // namespace engine
