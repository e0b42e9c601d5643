#pragma once
#include <memory>

namespace shell {

// The slot through which the shell reaches a service of a higher library. Each port interface is a
// concrete class whose virtual operations hold the behaviour without that library (nothing, a log
// line, or the plain rule the shell can follow alone); the composition layer installs the real
// implementation with Set, and tests install fakes. Main thread only.
template <class I>
class Port {
  public:
    static I& Get() {
        I* current = Slot().get();
        return current ? *current : Default();
    }
    // None puts the default back.
    static void Set(std::shared_ptr<I> implementation) { Slot() = std::move(implementation); }
    static bool Installed() { return Slot() != nullptr; }

  private:
    static std::shared_ptr<I>& Slot() {
        static std::shared_ptr<I> slot;
        return slot;
    }
    static I& Default() {
        static I fallback;
        return fallback;
    }
};

}  // namespace shell
