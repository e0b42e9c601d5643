#pragma once

namespace engine::lua {
class Registrar;

// ZarvoEngine.DataAsset: the base of the program's configuration assets.
void DataAssetWrap(Registrar& r);
}  // namespace engine::lua
