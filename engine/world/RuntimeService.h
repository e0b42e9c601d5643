#pragma once
#include <memory>
#include <unordered_map>

#include "engine/world/Runtime.h"

namespace engine {

// The state of a platform module for one runtime (the canvas pass, the rendering record), made on
// first use and kept alive by the runtime's own phase hooks, so it lives exactly as long as the
// runtime's hook list: through the runtime's final destroy pass, gone with the runtime. T's
// constructor takes the runtime and returns its phase hooks through Install; each hook holds T
// alive. T's destructor must not touch the runtime (it is being torn down) nor any engine object
// except through handles.
template <class T>
class RuntimeService {
  public:
    // T of the current runtime, made on first use.
    static T& Current() {
        Runtime& rt = Runtime::Current();
        if (T* t = Find(rt)) return *t;
        auto made = std::make_shared<T>(rt);
        Entries()[&rt] = made;
        made->Install(rt, made);
        return *made;
    }
    // T of the current runtime when it was made; none otherwise (and with no runtime).
    static T* Find() {
        Runtime* rt = Runtime::CurrentOrNull();
        return rt ? Find(*rt) : nullptr;
    }

  private:
    static T* Find(Runtime& rt) {
        auto& entries = Entries();
        auto it = entries.find(&rt);
        if (it == entries.end()) return nullptr;
        if (auto alive = it->second.lock()) return alive.get();
        // A runtime that died and one made later at the same address.
        entries.erase(it);
        return nullptr;
    }
    static std::unordered_map<Runtime*, std::weak_ptr<T>>& Entries() {
        static std::unordered_map<Runtime*, std::weak_ptr<T>> entries;
        return entries;
    }
};

}  // namespace engine
