#pragma once
#include <memory>
#include <typeinfo>

#include "engine/base/StaticState.h"

namespace shell {

// The slot through which a lower library reaches a service of a higher one (see ShellPorts.h and
// each library's <Lib>Ports.h). Each slot interface is a concrete class whose virtual operations
// hold the behaviour without that library (nothing, a log line, or the plain rule the caller can
// follow alone); the implementing library installs the real service with Set (from its
// Install...Services, called by the composition layer), and tests of one library install fakes.
// Main thread only.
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
        // A slot comes to life at its first use; a reset of the run's state empties it again.
        static const bool registered = engine::StaticState::Register(typeid(I).name(), [] { slot.reset(); });
        (void)registered;
        return slot;
    }
    static I& Default() {
        static I fallback;
        return fallback;
    }
};

}  // namespace shell
