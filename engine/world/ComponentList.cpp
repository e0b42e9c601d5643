/*
 * Turns an exception caught during a component walk into one log line.
 */
#include "engine/world/ComponentList.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void LogComponentFailure(const Component& c, const char* what) {
    const std::string prefix = "[" + c.GetName() + "] " + c.TypeName() + " " + what + ": ";
    try {
        // Rethrows the exception being handled to learn its type, so call this only from a catch
        // block.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(prefix + e.what());
    } catch (...) {
        Log::Exception(prefix + "unknown exception");
    }
}

}  // namespace engine
