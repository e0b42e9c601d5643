#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A checked failure inside the platform layer (a missing object, a bad argument). Frame hooks,
// routine steps and listeners catch it at their boundary and log it; the script binding turns it
// into a script error. It never crosses a subsystem boundary as a result.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
