#include "engine/assets/Asset.h"
#include "engine/assets/AssetWraps.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// Nothing of its own: a data asset answers what every engine object answers.
void DataAssetWrap(Registrar& r) {
    r.BeginClass<DataAsset, Object>("DataAsset");
    r.EndClass();
}

}  // namespace engine::lua
