#include "ui/widgets/effects/NormalItemEffect.h"

#include "engine/world/SceneObject.h"
#include "ui/scroll/ListSupport.h"

void NormalItemEffect::Setup(int32_t id, std::shared_ptr<shell::ScriptFunction> releaseCallback) {
    _id = id;
    _releaseCallback = std::move(releaseCallback);
}

void NormalItemEffect::ReleaseStep() {
    if (!lists::IsSet(_releaseCallback)) return;
    // Let go before the call: a script error in it still leaves the component idle.
    std::shared_ptr<shell::ScriptFunction> fn = std::move(_releaseCallback);
    _releaseCallback.reset();
    struct Dispose {
        std::shared_ptr<shell::ScriptFunction>& fn;
        ~Dispose() {
            if (fn && fn->IsAlive()) fn->Dispose();
        }
    } dispose{fn};
    fn->Call({static_cast<double>(_id), lists::Arg(&Owner())});
}
